// Matrix arithmetic (row vectors: [x y 1] times the matrix) and the start-up entry points.
#include <cmath>

#include "platform/gdi/GdiPlusTypes.h"

namespace Gdiplus {
namespace {

// a then b: the product a * b.
void Product(const REAL* a, const REAL* b, REAL* out) {
  // The result is built in a separate array because Multiply passes m_ both as a factor and as the
  // output.
  const REAL r[6] = {
      a[0] * b[0] + a[1] * b[2],         a[0] * b[1] + a[1] * b[3],         a[2] * b[0] + a[3] * b[2],
      a[2] * b[1] + a[3] * b[3],         a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5],
  };
  for (int i = 0; i < 6; ++i) out[i] = r[i];
}

}  // namespace

Status Matrix::Multiply(const Matrix* other, MatrixOrder order) {
  if (!other) return InvalidParameter;
  // Prepend makes the other transform act first. After Scale(2, 2), a prepended Translate(10, 0)
  // sends (1, 1) to (22, 2); an appended one sends it to (12, 2).
  if (order == MatrixOrderPrepend) Product(other->m_, m_, m_);
  else Product(m_, other->m_, m_);
  return Ok;
}

Status Matrix::Translate(REAL dx, REAL dy, MatrixOrder order) {
  const Matrix t(1, 0, 0, 1, dx, dy);
  return Multiply(&t, order);
}

Status Matrix::Scale(REAL sx, REAL sy, MatrixOrder order) {
  const Matrix s(sx, 0, 0, sy, 0, 0);
  return Multiply(&s, order);
}

Status Matrix::Rotate(REAL angle, MatrixOrder order) {
  const double r = angle * M_PI / 180.0;
  const REAL c = static_cast<REAL>(std::cos(r)), s = static_cast<REAL>(std::sin(r));
  // At 90 degrees this sends (1, 0) to (0, 1), which is downwards on screen.
  const Matrix m(c, s, -s, c, 0, 0);
  return Multiply(&m, order);
}

Status Matrix::Reset() {
  *this = Matrix();
  return Ok;
}

Status Matrix::GetElements(REAL* out) const {
  if (!out) return InvalidParameter;
  for (int i = 0; i < 6; ++i) out[i] = m_[i];
  return Ok;
}

BOOL Matrix::IsIdentity() const {
  // The comparison is exact, so a matrix rotated by 360 degrees can fail it through rounding in
  // the sine.
  return m_[0] == 1 && m_[1] == 0 && m_[2] == 0 && m_[3] == 1 && m_[4] == 0 && m_[5] == 0;
}

Status Matrix::TransformPoints(PointF* points, INT count) const {
  if (!points || count < 0) return InvalidParameter;
  for (INT i = 0; i < count; ++i) {
    // Both inputs are saved because each output coordinate needs the old x and y. A count of 0
    // changes nothing and succeeds.
    const REAL x = points[i].X, y = points[i].Y;
    points[i] = PointF(m_[0] * x + m_[2] * y + m_[4], m_[1] * x + m_[3] * y + m_[5]);
  }
  return Ok;
}

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void*) {
  if (!token || !input) return InvalidParameter;
  *token = 1;
  return Ok;
}

void GdiplusShutdown(ULONG_PTR) {}

}  // namespace Gdiplus

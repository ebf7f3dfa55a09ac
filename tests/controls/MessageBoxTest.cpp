// The skinned message box: the buttons, labels and answers of every box type, Esc, Enter and the
// close button, the caption rules, the layout of short and long messages, boxes asked for from a
// worker thread, two boxes open at once, and the GDI objects a box leaves behind (none).
#include <atomic>
#include <deque>
#include <thread>

#include "ControlsFixture.h"
#include "controls/CExMessageBoxDlg.h"
#include "controls/ExMessageBox.h"
#include "controls/ExMessageBoxTemplate.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/Input.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Screen.h"
#include "support/BoundedWait.h"
#include "support/DialogFoot.h"

using namespace controlstest;
using wintest::TextOfWindow;
namespace pw = platform::win;

namespace {

// Drives modal message boxes from inside their own message loops and checks what they show and
// answer. A test queues drivers with Then and calls ExMessageBox, which blocks. A hook on the UI
// thread notices the box starting and posts UM_DRIVE to a helper window, whose handler takes the
// oldest driver off the queue and runs it with the box's handle. Drivers must therefore be queued
// before the box opens, in the order of the events that use them up, and one of them has to make
// the box close, or the call does not return.
constexpr UINT UM_DRIVE = WM_APP + 7;

class MessageBoxTest;
// A hook procedure gets no user data, so SeeBoxes reaches the running fixture through this
// pointer. It is null outside a test, and SeeBoxes checks it before touching any member.
MessageBoxTest* g_test = nullptr;

class MessageBoxTest : public ControlsTest {
 protected:
  using Driver = std::function<void(HWND box)>;

  void SetUp() override {
    ControlsTest::SetUp();
    g_test = this;
    // The background every skinned window draws under its frame, as the settings name it.
    const std::wstring ini = platform::PathToWide(platform::ProgramFolder() / "userprofile.ini");
    WritePrivateProfileStringW(L"userprofile", L"skin_Bk", L"skin/BG3.jpg", ini.c_str());
    // A window of its own receives UM_DRIVE, so whichever message loop the UI thread is in, the
    // test's or a box's, dispatches it.
    driverWnd_ = Make({0, 0, 1, 1}, nullptr, 0);
    On(driverWnd_, [this](HWND, UINT msg, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
      if (msg != UM_DRIVE) return 0;
      *handled = true;
      Driver next;
      {
        std::lock_guard lock(mutex_);
        // An event with no driver left is ignored: the box then gets no input from the test and
        // stays open.
        if (drivers_.empty()) return 0;
        // The driver is moved out and the lock released before it runs. The mutex is not
        // recursive, so a driver that called Then, or that led to another UM_DRIVE being served
        // meanwhile, would otherwise lock it twice.
        next = std::move(drivers_.front());
        drivers_.pop_front();
      }
      // Outstanding painting is done first, so that screenshots taken by the driver show the
      // finished box.
      pw::PaintPending();
      next(reinterpret_cast<HWND>(lParam));
      return 0;
    });
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &MessageBoxTest::SeeBoxes, nullptr, GetCurrentThreadId());
  }
  void TearDown() override {
    // The hook goes before g_test is cleared and before the base class takes its windows down, the
    // reverse of the order in SetUp.
    UnhookWindowsHookEx(hook_);
    g_test = nullptr;
    ControlsTest::TearDown();
  }

  // A box that has just been laid out gets the next driver, run from its own modal loop.
  static LRESULT SeeBoxes(int code, WPARAM w, LPARAM l) {
    auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
    // Having a child with the id of the first button is what tells a message box from other
    // dialogs of the thread. The controls exist by the time WM_INITDIALOG is sent.
    if (g_test && cwp->message == WM_INITDIALOG && GetDlgItem(cwp->hwnd, IDC_MSGBOX_FIRST)) {
      g_test->boxThreads_.push_back(GetWindowThreadProcessId(cwp->hwnd, nullptr));
      // Posted, not sent: this hook runs before the dialog handles WM_INITDIALOG, so a driver
      // called directly would see a box that is not yet set up.
      PostMessageW(g_test->driverWnd_, UM_DRIVE, 0, reinterpret_cast<LPARAM>(cwp->hwnd));
    }
    // A drag of a box that has begun, and one that has ended, get the next driver too.
    if (g_test && (cwp->message == WM_ENTERSIZEMOVE || cwp->message == WM_EXITSIZEMOVE) &&
        GetDlgItem(cwp->hwnd, IDC_MSGBOX_FIRST))
      PostMessageW(g_test->driverWnd_, UM_DRIVE, 0, reinterpret_cast<LPARAM>(cwp->hwnd));
    return CallNextHookEx(nullptr, code, w, l);
  }

  void Then(Driver d) {
    std::lock_guard lock(mutex_);
    drivers_.push_back(std::move(d));
  }
  static POINT CentreOf(HWND box, int id) {
    RECT r;
    GetWindowRect(GetDlgItem(box, id), &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  static void Click(HWND box, int id) { pw::InjectClick(CentreOf(box, id)); }
  // A hidden button reads as "-", the same mark the case table uses, so text and visibility are
  // checked in one comparison. IsWindowVisible also needs the box itself to be visible, so this
  // must run from a driver.
  static std::wstring Label(HWND box, int id) {
    return IsWindowVisible(GetDlgItem(box, id)) ? TextOfWindow(GetDlgItem(box, id)) : L"-";
  }

  HWND driverWnd_ = nullptr;
  HHOOK hook_ = nullptr;
  std::mutex mutex_;
  std::deque<Driver> drivers_;
  std::vector<DWORD> boxThreads_;
};

enum class Act { kFirst, kSecond, kThird, kClose, kEscape, kEnterOnSecond, kTickThenFirst, kTickThenSecond };

struct BoxCase {
  UINT type;
  const wchar_t* labels[3];  // "-" for a hidden button
  Act act;
  // For the close button and Esc the expected answer depends on the type: -1 for MB_OK, IDNO for
  // the yes/no types, IDCANCEL for MB_YESNOCANCEL.
  int answer;
};

const BoxCase kCases[] = {
    {MB_OK, {L"确定", L"-", L"-"}, Act::kFirst, IDOK},
    {MB_OK, {L"确定", L"-", L"-"}, Act::kClose, -1},
    {MB_OK, {L"确定", L"-", L"-"}, Act::kEscape, -1},
    {MB_YESNO, {L"是", L"否", L"-"}, Act::kFirst, IDYES},
    // Each of these right after a box that answered IDYES.
    {MB_YESNO, {L"是", L"否", L"-"}, Act::kClose, IDNO},
    {MB_YESNO, {L"是", L"否", L"-"}, Act::kFirst, IDYES},
    {MB_YESNO, {L"是", L"否", L"-"}, Act::kEscape, IDNO},
    {MB_YESNO, {L"是", L"否", L"-"}, Act::kSecond, IDNO},
    {MB_YESNO, {L"是", L"否", L"-"}, Act::kEnterOnSecond, IDNO},
    {MB_OKCANCEL, {L"确定", L"取消", L"-"}, Act::kSecond, IDCANCEL},
    {MB_ABORTRETRYIGNORE, {L"终止", L"重试", L"忽略"}, Act::kThird, IDIGNORE},
    {MB_YESNOCANCEL, {L"是", L"否", L"取消"}, Act::kThird, IDCANCEL},
    {MB_YESNOCANCEL, {L"是", L"否", L"取消"}, Act::kClose, IDCANCEL},
    {MB_RETRYCANCEL, {L"重试", L"取消", L"-"}, Act::kFirst, IDRETRY},
    {MB_CANCELTRYCONTINUE, {L"取消", L"重试", L"继续"}, Act::kSecond, IDTRYAGAIN},
    {MB_YESNO_FORALL, {L"是", L"否", L"-"}, Act::kFirst, IDYES},
    {MB_YESNO_FORALL, {L"是", L"否", L"-"}, Act::kTickThenFirst, IDYES_FORALL},
    {MB_YESNO_FORALL, {L"是", L"否", L"-"}, Act::kTickThenSecond, IDNO_FORALL},
    {MB_YESNO_FORALL, {L"是", L"否", L"-"}, Act::kEscape, IDNO},
};

TEST_F(MessageBoxTest, EveryTypeShowsItsLabelsAndAnswersAsItsButtonsSay) {
  for (const BoxCase& c : kCases) {
    std::wstring labels[3];
    // Capturing locals by reference is sound because the driver runs inside the ExMessageBox call
    // below, before this iteration ends. Each iteration queues one driver and its box uses it up,
    // so none is left over for the next case.
    Then([&](HWND box) {
      labels[0] = Label(box, IDC_MSGBOX_FIRST);
      labels[1] = Label(box, IDC_MSGBOX_SECOND);
      labels[2] = Label(box, IDC_MSGBOX_THIRD);
      // The name depends on the type alone, so a later case of the same type overwrites the
      // picture: MB_YESNO is 4, and box-type-4.png is left by its kSecond case.
      const std::string name = "box-type-" + std::to_string(c.type) + ".png";
      if (c.act == Act::kFirst || c.act == Act::kSecond) {
        pw::SaveWindowPng(box, Artifact(name.c_str()));
        EXPECT_EQ(uitest::FootFaults(box), "") << name;
      }
      switch (c.act) {
        case Act::kFirst: Click(box, IDC_MSGBOX_FIRST); break;
        case Act::kSecond: Click(box, IDC_MSGBOX_SECOND); break;
        case Act::kThird: Click(box, IDC_MSGBOX_THIRD); break;
        case Act::kClose: Click(box, IDC_MSGBOX_CLOSE); break;
        case Act::kEscape: pw::InjectKeyPress(VK_ESCAPE); break;
        case Act::kEnterOnSecond:
          // With the focus on the second button, Enter has to answer IDNO; a box that pressed its
          // first button regardless would give IDYES.
          SetFocus(GetDlgItem(box, IDC_MSGBOX_SECOND));
          pw::InjectKeyPress(VK_RETURN);
          break;
        case Act::kTickThenFirst:
        case Act::kTickThenSecond:
          // Both clicks are queued as input and served in order, so the box is ticked by the time
          // the button is pressed and the answer becomes the _FORALL one.
          Click(box, IDC_MSGBOX_CHECK);
          Click(box, c.act == Act::kTickThenFirst ? IDC_MSGBOX_FIRST : IDC_MSGBOX_SECOND);
          break;
      }
    });
    const int answer = ExMessageBox(6, L"要删除这条提醒吗？", const_cast<wchar_t*>(L"提示"), c.type, &host_);
    EXPECT_EQ(answer, c.answer) << "type " << c.type << " act " << static_cast<int>(c.act);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(labels[i], c.labels[i]) << "type " << c.type << " button " << i;
  }
}

TEST(MessageBoxStyles, TheTwoRowsAndTheRowForAnyOtherId) {
  EXPECT_EQ(FindExMessageBoxStyle(1).textColor, 0x6B563Au);
  EXPECT_EQ(FindExMessageBoxStyle(1).titleColor, 0x503C1Eu);
  EXPECT_EQ(FindExMessageBoxStyle(6).textColor, 0x0B3461u);
  EXPECT_EQ(FindExMessageBoxStyle(6).titleColor, 0x111A5Cu);
  EXPECT_EQ(FindExMessageBoxStyle(6).font.lfHeight, 13);
  EXPECT_EQ(std::wstring(FindExMessageBoxStyle(1).font.lfFaceName), L"宋体");
  // An id without a row of its own, such as 3, falls back to row 6.
  EXPECT_EQ(FindExMessageBoxStyle(3).id, 6);
}

TEST_F(MessageBoxTest, CaptionComesFromTheOwnerUpToItsFirstBlankOrIsExMessageBox) {
  const struct {
    const wchar_t* ownerTitle;  // null: no owner
    // The title is cut at its first blank only if something stands before it: the third title
    // begins with a blank and is kept whole.
    const wchar_t* caption;
  } cases[] = {{L"Ketra 日历", L"Ketra"}, {L"日历", L"日历"}, {L" 日历 窗口", L" 日历 窗口"}, {nullptr, L"ExMessageBox"}};
  for (const auto& c : cases) {
    std::wstring title;
    Then([&](HWND box) {
      title = TextOfWindow(GetDlgItem(box, IDC_MSGBOX_TITLE));
      pw::InjectKeyPress(VK_ESCAPE);
    });
    if (c.ownerTitle) host_.SetWindowText(c.ownerTitle);
    ExMessageBox(6, L"正文", nullptr, MB_OK, c.ownerTitle ? &host_ : nullptr);
    EXPECT_EQ(title, c.caption);
  }
}

TEST_F(MessageBoxTest, AShortMessageIsOneCentredLineInABoxOfAtLeastTheLeastSize) {
  CRect box, first;
  std::size_t lines = 0;
  Then([&](HWND h) {
    GetWindowRect(h, &box);
    GetWindowRect(GetDlgItem(h, IDC_MSGBOX_FIRST), &first);
    // Read while the box is open, since the dialog object is looked up through its live window
    // handle.
    lines = dynamic_cast<CExMessageBoxDlg*>(CWnd::FromHandlePermanent(h))->Lines().size();
    pw::InjectKeyPress(VK_ESCAPE);
  });
  ExMessageBox(6, L"已保存", const_cast<wchar_t*>(L"提示"), MB_OK, nullptr);
  EXPECT_GE(box.Width(), 250);
  EXPECT_GE(box.Height(), 120);
  EXPECT_EQ(lines, 1u);
  // One pixel of tolerance, because halving an odd width rounds.
  EXPECT_NEAR((first.left + first.right) / 2, (box.left + box.right) / 2, 1);
  // Clear above the frame's bottom rule, which runs 9 pixels above the edge.
  EXPECT_EQ(box.bottom - first.bottom, 12);
  // Centred on the screen without an owner.
  EXPECT_NEAR((box.left + box.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
}

TEST_F(MessageBoxTest, ALongMessageGrowsTo962PixelsAndWrapsIntoShares) {
  std::wstring text;
  // Twelve copies of a 19-character sentence, 228 characters without a blank or line break, so the
  // box has to choose the break points itself.
  for (int i = 0; i < 12; ++i) text += L"今天宜出行、祭祀、会友，忌动土、开仓。";
  CRect box;
  std::vector<CStringW> lines;
  RECT textRect{};
  Then([&](HWND h) {
    GetWindowRect(h, &box);
    auto* dlg = dynamic_cast<CExMessageBoxDlg*>(CWnd::FromHandlePermanent(h));
    lines = dlg->Lines();
    textRect = dlg->TextRect();
    pw::SaveWindowPng(h, Artifact("box-long-text.png"));
    pw::InjectKeyPress(VK_ESCAPE);
  });
  ExMessageBox(6, text.c_str(), const_cast<wchar_t*>(L"提示"), MB_OK, &host_);
  EXPECT_EQ(box.Width(), 962);
  ASSERT_GT(lines.size(), 1u);
  CStringW joined;
  for (auto& l : lines) joined += l;
  EXPECT_EQ(joined.str(), text);  // nothing lost or repeated
  // The text area is 932 pixels wide, the full width less 30.
  EXPECT_EQ(textRect.right - textRect.left, 962 - 30);
}

// Uses three drivers, one per event: WM_INITDIALOG runs the press, WM_ENTERSIZEMOVE the move and
// release, and WM_EXITSIZEMOVE the final measurement. The pointer travels 30 right and 20 down
// between press and release, and the box must shift by just that much.
TEST_F(MessageBoxTest, APressInTheTitleBandMovesTheBox) {
  CRect before, after;
  POINT grip{};
  // The press first; the drag's moves and release once the move loop runs.
  Then([&](HWND box) {
    GetWindowRect(box, &before);
    grip = POINT{before.left + 60, before.top + 15};
    pw::InjectMouseMove(grip);
    pw::InjectMouseButton(pw::MouseButton::kLeft, true, grip);
  });
  Then([&](HWND box) {
    pw::InjectMouseMove(POINT{grip.x + 30, grip.y + 20});
    pw::InjectMouseButton(pw::MouseButton::kLeft, false, POINT{grip.x + 30, grip.y + 20});
  });
  Then([&](HWND box) {
    // Measured only after the drag has ended, when the box has its final place.
    GetWindowRect(box, &after);
    pw::InjectKeyPress(VK_ESCAPE);
  });
  ExMessageBox(6, L"拖动标题", const_cast<wchar_t*>(L"提示"), MB_OK, nullptr);
  EXPECT_EQ(after.left - before.left, 30);
  EXPECT_EQ(after.top - before.top, 20);
}

TEST_F(MessageBoxTest, AWorkersBoxIsShownOnTheUiThreadWhileTheWorkerWaits) {
  Then([&](HWND box) { Click(box, IDC_MSGBOX_FIRST); });
  std::atomic<int> answer{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    answer = ExMessageBox(6, L"登录失败，是否重试？", const_cast<wchar_t*>(L"错误"), MB_YESNO, nullptr);
    done = true;
  });
  // The UI thread has to keep pumping here: the box lives on it, and the worker stays blocked
  // until that box is answered. Joining at once would leave both threads waiting for each other.
  // The worker stores answer before done, so answer is set once the pump stops.
  PumpUntil([&] { return done.load(); });
  testwait::JoinWithin(worker, "the worker's box");
  EXPECT_EQ(answer.load(), IDYES);
  // The hook covers the UI thread only, so a box created on the worker would leave this list
  // empty.
  ASSERT_EQ(boxThreads_.size(), 1u);
  EXPECT_EQ(boxThreads_[0], GetCurrentThreadId());
}

TEST_F(MessageBoxTest, TwoBoxesOpenAtOnceKeepTheirOwnAnswers) {
  std::atomic<int> workerAnswer{0};
  std::atomic<bool> workerDone{false};
  std::thread worker;
  POINT outerYes{};
  // The UI thread's box asks a worker to show a second box over it; the second is answered
  // with its second button, then the first with its first.
  Then([&](HWND outer) {
    // Kept for the second driver, which is handed only the inner box's handle.
    outerYes = CentreOf(outer, IDC_MSGBOX_FIRST);
    worker = std::thread([&] {
      workerAnswer = ExMessageBox(6, L"同步联系人？", const_cast<wchar_t*>(L"提示"), MB_OKCANCEL, nullptr);
      workerDone = true;
    });
  });
  Then([&](HWND inner) {
    Click(inner, IDC_MSGBOX_SECOND);
    // Queued behind the click that closes the inner box, so it reaches the outer one once that is
    // enabled again.
    pw::InjectClick(outerYes);
  });
  int uiAnswer = 0;
  {
    testwait::Watchdog guard("both boxes answered");
    uiAnswer = ExMessageBox(6, L"退出程序？", const_cast<wchar_t*>(L"提示"), MB_YESNO, nullptr);
    // This thread no longer pumps once its own box has returned, so the join relies on the inner
    // box having been answered before. The joinable test covers a first driver that never ran and
    // so started no thread.
    if (worker.joinable()) worker.join();
  }
  EXPECT_EQ(uiAnswer, IDYES);
  EXPECT_EQ(workerAnswer.load(), IDCANCEL);
  EXPECT_TRUE(workerDone.load());
}

TEST_F(MessageBoxTest, ABoxLeavesNoGdiObjectsBehind) {
  const auto before = platform::gdi::LiveGdiObjects();
  for (UINT type : {MB_OK, MB_YESNO, MB_YESNOCANCEL, MB_YESNO_FORALL}) {
    Then([&](HWND box) { pw::InjectKeyPress(VK_ESCAPE); });
    // The only boxes here opened with style 1 and with an icon, so the objects made for those are
    // counted too.
    ExMessageBox(1, L"检查", const_cast<wchar_t*>(L"提示"), type | MB_ICONQUESTION, &host_);
  }
  // Messages still queued after the last box are handled before counting, so that late clean-up is
  // not taken for a leak.
  Pump();
  const auto after = platform::gdi::LiveGdiObjects();
  EXPECT_EQ(after, before) << Describe(before) << " before, " << Describe(after) << " after";
}

}  // namespace

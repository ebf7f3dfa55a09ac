// The framework's arrays and pointer list, string resources, the secure wipe and streams over
// memory blocks, as far as the controls' code relies on them.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/CArray.h"
#include "platform/base/CPtrList.h"
#include "platform/base/ComStream.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/StringResources.h"

namespace {

// Runs f and tells whether it threw the framework's invalid-argument exception (released here).
template <typename F>
bool ThrowsInvalidArg(F f) {
  // The framework throws exceptions by pointer, so the handler has to release them with Delete(),
  // and the type is tested before that. Another kind of CException gives false; anything else
  // passes through to the test.
  try {
    f();
  } catch (CException* e) {
    const bool right = dynamic_cast<CInvalidArgException*>(e) != nullptr;
    e->Delete();
    return right;
  }
  return false;
}

TEST(CArray, GrowsInsertsRemovesAndRefusesIndexesOutside) {
  CArray<int, int> a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.Add(5), 0);
  EXPECT_EQ(a.Add(7), 1);
  a.InsertAt(1, 6);
  // The arguments are index, element and count: two ones go in front of 5, 6, 7.
  a.InsertAt(0, 1, 2);
  EXPECT_EQ(std::vector<int>(a.GetData(), a.GetData() + a.GetSize()), (std::vector<int>{1, 1, 5, 6, 7}));
  // Two elements go from index 1 on, the second 1 and the 5.
  a.RemoveAt(1, 2);
  EXPECT_EQ(std::vector<int>(a.GetData(), a.GetData() + a.GetSize()), (std::vector<int>{1, 6, 7}));
  // Index 5 lies past the end of a 3-element array, so the size becomes 6 and the skipped slots 3
  // and 4 are filled with zero.
  a.SetAtGrow(5, 9);
  EXPECT_EQ(a.GetSize(), 6);
  EXPECT_EQ(a[4], 0);
  EXPECT_EQ(a.GetUpperBound(), 5);
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.GetAt(6); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetAt(-1, 0); }));
  // Index 5 exists, but two elements from there would reach index 6, so the whole range is checked
  // and not just its start.
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.RemoveAt(5, 2); }));
  a.RemoveAll();
  EXPECT_EQ(a.GetCount(), 0);
}

TEST(CArray, PointerAndStringArrays) {
  int cells[3] = {1, 2, 3};
  CPtrArray ptrs;
  // The array keeps addresses, not copies, so cells has to outlive it. Taking out the first entry
  // moves the address of the 2 to index 0.
  for (int& c : cells) ptrs.Add(&c);
  ptrs.RemoveAt(0);
  EXPECT_EQ(*static_cast<int*>(ptrs[0]), 2);
  CStringArray titles;
  titles.Add("Name");
  titles.Add(CString("Date"));
  EXPECT_EQ(titles.GetSize(), 2);
  EXPECT_EQ(titles[1], CString("Date"));
}

std::vector<int> Forward(CPtrList& list) {
  std::vector<int> out;
  // GetNext returns the element at pos and moves pos on; after the last element pos is null and
  // the loop ends.
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(*static_cast<int*>(list.GetNext(pos)));
  return out;
}

TEST(CPtrList, PositionWalksBothWaysAndSurviveChangesElsewhere) {
  int v[5] = {0, 1, 2, 3, 4};
  CPtrList list;
  // The list grows as 2, then 0 2, then 0 1 2, then 0 1 2 4, then 0 1 2 3 4. The two positions
  // kept here serve as anchors for the inserts.
  POSITION two = list.AddTail(&v[2]);
  list.AddHead(&v[0]);
  list.InsertBefore(two, &v[1]);
  POSITION four = list.InsertAfter(two, &v[4]);
  list.InsertBefore(four, &v[3]);
  EXPECT_EQ(Forward(list), (std::vector<int>{0, 1, 2, 3, 4}));
  std::vector<int> backward;
  for (POSITION pos = list.GetTailPosition(); pos;) backward.push_back(*static_cast<int*>(list.GetPrev(pos)));
  EXPECT_EQ(backward, (std::vector<int>{4, 3, 2, 1, 0}));
  // Removing the element just walked past keeps the walk going.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    // GetNext has already moved pos on when the element is removed, so the removed position is
    // never used again. The odd values 1 and 3 go.
    POSITION at = pos;
    if (*static_cast<int*>(list.GetNext(pos)) % 2) list.RemoveAt(at);
  }
  EXPECT_EQ(Forward(list), (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(list.Find(&v[4]), list.GetTailPosition());
  // The search starts after the given position, so an element at the head is not found from the
  // head.
  EXPECT_EQ(list.Find(&v[0], list.GetHeadPosition()), nullptr);
  // The position taken before the removals still names the same element, though both of its
  // neighbours are gone.
  EXPECT_EQ(list.FindIndex(1), two);
  EXPECT_EQ(list.FindIndex(3), nullptr);
  EXPECT_EQ(list.RemoveHead(), &v[0]);
  EXPECT_EQ(list.RemoveTail(), &v[4]);
  EXPECT_EQ(list.GetCount(), 1);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetHead(); }));
}

TEST(StringResources, LoadStringInBothWidths) {
  static const platform::StringResource table[] = {{9001, L"换肤"}};
  platform::RegisterStrings(table, 1);
  CStringW wide(L"keep");
  EXPECT_TRUE(wide.LoadString(9001));
  EXPECT_EQ(wide, CStringW(L"换肤"));
  CStringA narrow;
  EXPECT_TRUE(narrow.LoadString(9001));
  EXPECT_EQ(narrow, CStringA(L"换肤"));
  // An unknown number fails and leaves the text of the last good load in place.
  EXPECT_FALSE(wide.LoadString(9002));
  EXPECT_EQ(wide, CStringW(L"换肤"));
}

TEST(SecureZeroMemory, WipesEveryByte) {
  char secret[] = "password";
  // sizeof counts the closing zero too, so 9 bytes are wiped.
  EXPECT_EQ(SecureZeroMemory(secret, sizeof secret), secret);
  for (char c : secret) EXPECT_EQ(c, 0);
}

TEST(ComStream, WritesSeeksAndReadsOverAGrowingBlock) {
  IStream* stream = nullptr;
  // With no block given the stream makes its own, and TRUE ties that block's life to the stream.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ULONG n = 0;
  EXPECT_EQ(stream->Write("hello world", 11, &n), S_OK);
  EXPECT_EQ(n, 11u);
  LARGE_INTEGER move{6};
  ULARGE_INTEGER at{};
  EXPECT_EQ(stream->Seek(move, STREAM_SEEK_SET, &at), S_OK);
  EXPECT_EQ(at.QuadPart, 6u);
  char buf[16] = {};
  // Sixteen bytes are asked for and 5 are left after offset 6. A short read still succeeds, so the
  // count has to be used.
  EXPECT_EQ(stream->Read(buf, sizeof buf, &n), S_OK);
  EXPECT_EQ(std::string(buf, n), "world");
  // From the end at 11, -12 would land at -1, before the start.
  EXPECT_EQ(stream->Seek(LARGE_INTEGER{-12}, STREAM_SEEK_END, nullptr), STG_E_INVALIDFUNCTION);
  STATSTG stat{};
  EXPECT_EQ(stream->Stat(&stat, 0), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 11u);
  HGLOBAL block = nullptr;
  // The block still belongs to the stream, so the test does not free it.
  EXPECT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
  EXPECT_EQ(GlobalSize(block), 11u);
  EXPECT_EQ(stream->Release(), 0u);
}

TEST(ComStream, ACallersBlockStaysTheCallersUnlessGivenAway) {
  HGLOBAL block = GlobalAlloc(GHND, 4);
  std::memcpy(GlobalLock(block), "abcd", 4);
  GlobalUnlock(block);
  IStream* stream = nullptr;
  // FALSE leaves the block with the caller: it is still readable after the last Release and is
  // freed by hand below. GlobalFree returns null on success.
  ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
  stream->AddRef();
  EXPECT_EQ(stream->Release(), 1u);
  EXPECT_EQ(stream->Release(), 0u);
  EXPECT_EQ(std::string(static_cast<char*>(GlobalLock(block)), 4), "abcd");
  EXPECT_EQ(GlobalFree(block), nullptr);
}

}  // namespace

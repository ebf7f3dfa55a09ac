#pragma once
// The accessor of NameResult.db: the dictionary entry of a character and the verdicts of numbers,
// pattern codes, three-talent combinations and total scores. Single-row reads: false when nothing is
// found, outputs untouched.
#include <string>

#include "readings/db/IResultDbAccess.h"
#include "readings/db/ResultDbAccessor.h"

class TITLE_EXP;

// The dictionary entry of one character (Jt: simplified form, Ft: traditional form, BhNum: strokes).
struct DictWordInfo {
  std::string sJtWord;
  std::string sFtWord;
  std::string sPinYin;  // readings separated by "|"
  std::string sWuXing;
  std::string sJiXion;
  int iBhNum = 0;
  int iJtBhNum = 0;
  std::string sTone;
  int iReserved = 0;  // not filled by the accessor
  int iWordKind = 0;
  std::string sReserved;  // not filled by the accessor
  std::string sPronunciation;
};

struct WordStrokeInfo {
  std::string sJtWord;
  std::string sFtWord;
  int iJtBhNum = 0;
  int iBhNum = 0;
};

class INameDbAccess : public IResultDbAccess {
 public:
  // The entry of the character, each reading of sPinYin once.
  virtual bool GetDictInfo(const std::string& word, DictWordInfo& out) = 0;
  // The luck first, then the reading.
  virtual bool GetNumResult(int number, std::string& luck, std::string& result) = 0;
  virtual bool GetJgWuXing(const std::string& code, TITLE_EXP& out) = 0;
  virtual bool GetAnShi(int number, std::string& result) = 0;
  virtual bool GetSanCai(int type, const std::string& code, std::string& luck, std::string& result) = 0;
  // The first window that holds the score strictly inside.
  virtual bool GetTotalResult(double score, std::string& result) = 0;
  virtual bool GetStrokes(const std::string& word, WordStrokeInfo& out) = 0;
  virtual bool GetNumLuck(int number, std::string& luck) = 0;
};

class CNameDbAccess : public CResultDbAccessor<INameDbAccess> {
 public:
  bool GetDictInfo(const std::string& word, DictWordInfo& out) override;
  bool GetNumResult(int number, std::string& luck, std::string& result) override;
  bool GetJgWuXing(const std::string& code, TITLE_EXP& out) override;
  bool GetAnShi(int number, std::string& result) override;
  bool GetSanCai(int type, const std::string& code, std::string& luck, std::string& result) override;
  bool GetTotalResult(double score, std::string& result) override;
  bool GetStrokes(const std::string& word, WordStrokeInfo& out) override;
  bool GetNumLuck(int number, std::string& luck) override;
};

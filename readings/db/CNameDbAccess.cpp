/*
 * Looks up dictionary words, number meanings and score texts for names, one row per call, through
 * ReadFirstRow. Each method needs an attached database and returns false without one. Numeric
 * columns arrive as text, so the word lookups read them into local strings and convert them before
 * filling the caller's record.
 */
#include "core/StringHelpers.h"
#include "core/commands/ListTextRecords.h"
#include "readings/db/NameDbAccess.h"
#include "readings/db/QueryForms.h"

using query_forms::ColumnInt;

// Works on a copy of out and assigns it back at the end, so a failed read leaves the caller's
// record as it was, and members outside the SELECT keep their values.
bool CNameDbAccess::GetDictInfo(const std::string& word, DictWordInfo& out) {
  if (!Attached()) return false;
  std::string bh, jtBh, kind;
  DictWordInfo read = out;
  if (!ReadFirstRow("SELECT sJtWord, sFtWord, sPinYin, sWuXing, sJiXion, iBhNum, iJtBhNum, sTone, "
                    "sPronunciation, iWordKind FROM DictInfo WHERE sJtWord = ?",
                    {word},
                    {&read.sJtWord, &read.sFtWord, &read.sPinYin, &read.sWuXing, &read.sJiXion, &bh,
                     &jtBh, &read.sTone, &read.sPronunciation, &kind}))
    return false;
  read.iBhNum = ColumnInt(bh);
  read.iJtBhNum = ColumnInt(jtBh);
  read.iWordKind = ColumnInt(kind);
  // Runs on the copy with "|" as the separator, before the copy goes back, so the caller receives
  // only the processed sPinYin.
  RemoveDuplicateFields(read.sPinYin, "|");
  out = read;
  return true;
}

// The SELECT gives the result before the luck, the reverse of the parameters, so the field list
// follows the SELECT.
bool CNameDbAccess::GetNumResult(int number, std::string& luck, std::string& result) {
  if (!Attached()) return false;
  return ReadFirstRow("SELECT sResult, sJiXion FROM ResultNum WHERE iNum = ?", {number}, {&result, &luck});
}

bool CNameDbAccess::GetJgWuXing(const std::string& code, TITLE_EXP& out) {
  if (!Attached()) return false;
  return ReadFirstRow("SELECT sName, sResult FROM ResultJgWuXing WHERE sCode = ?", {code},
                      {&out.sTitle, &out.sExplain});
}

bool CNameDbAccess::GetAnShi(int number, std::string& result) {
  if (!Attached()) return false;
  return ReadFirstRow("SELECT sResult FROM ResultAnShi WHERE iNum = ?", {number}, {&result});
}

// The same code can stand under several types, so both type and code select the row.
bool CNameDbAccess::GetSanCai(int type, const std::string& code, std::string& luck, std::string& result) {
  if (!Attached()) return false;
  return ReadFirstRow("SELECT sResult, sJiXion FROM ResultSanCai WHERE iType = ? AND sCode = ?",
                      {type, code}, {&result, &luck});
}

// The score is bound twice and both bounds are exclusive: a row from 60 to 70 matches 65, but
// neither 60 nor 70.
bool CNameDbAccess::GetTotalResult(double score, std::string& result) {
  if (!Attached()) return false;
  return ReadFirstRow("SELECT sResult FROM ResultTotal WHERE fScoreBegin < ? AND fScoreEnd > ?",
                      {score, score}, {&result});
}

// A lighter read of the table GetDictInfo uses. The record is filled only after the read succeeds,
// with the simplified count, iJtBhNum, converted separately from iBhNum.
bool CNameDbAccess::GetStrokes(const std::string& word, WordStrokeInfo& out) {
  if (!Attached()) return false;
  std::string jt, ft, jtBh, bh;
  if (!ReadFirstRow("SELECT sJtWord, sFtWord, iJtBhNum, iBhNum FROM DictInfo WHERE sJtWord = ?", {word},
                    {&jt, &ft, &jtBh, &bh}))
    return false;
  out.sJtWord = jt;
  out.sFtWord = ft;
  out.iJtBhNum = ColumnInt(jtBh);
  out.iBhNum = ColumnInt(bh);
  return true;
}

bool CNameDbAccess::GetNumLuck(int number, std::string& luck) {
  if (!Attached()) return false;
  return ReadFirstRow("SELECT sJiXion FROM ResultNum WHERE iNum = ?", {number}, {&luck});
}

// The request envelope and its dispatchers, the people-list and profile exchanges and the version
// check against the fake program server, and replies of the wrong shape.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "core/commands/PeopleInfoOpt.h"
#include "platform/base/Guid.h"
#include "support/ReplyText.h"
#include "util/VqHelp.h"

namespace {

using testsupport::MakeReply;

// A person with nearly every field filled, so that a round trip shows any field that gets lost.
// Strings are GBK bytes, and the birthplace holds a backslash and quotes to exercise JSON
// escaping. Each call makes a new GUID, so persons made here are distinct to the server.
PeopleInfoOpt Person(const char* name, bool host, int dataOpt) {
  PeopleInfoOpt p;
  CoCreateGuid(&p.dGuid);
  p.sPersonName = name;
  p.sPersonTitle = "\xC2\xE8\xC2\xE8";  // 妈妈
  p.bIsHost = host;
  p.bIsZeRurid = true;
  p.sSex = "\xC5\xAE";  // 女
  p.sBirthplace = "\xB1\xB1\xBE\xA9 a\\b \"q\"";  // 北京 with a backslash and quotes
  p.iLongitude = 116;
  p.iLongitude_ex = 24;
  p.bLeap = true;
  p.iYear = 1980;
  p.iMonth = 2;
  p.iDay = 29;
  p.iHour = 23;
  p.iMinute = 5;
  p.iLlYear = 1980;
  p.iLlMonth = 1;
  p.iLlDay = 13;
  p.sLlHour = "\xD7\xD3";  // 子
  p.sSaveUserInput = "1980-2-29-23-5";
  p.iGroupId = 3;
  p.iDataOpt = dataOpt;
  return p;
}

// A person as the server stores it. Name and the last GUID digit come from the version: 7 gives
// the name p7 and a GUID ending in 7, so two persons with equal versions share a GUID.
Json::Value ServerPerson(bool host, int version, int delFlag) {
  Json::Value p;
  p["dGuid"] = "0C5E8A1F-2B3D-4E6F-8091-A2B3C4D5E6F" + std::to_string(version % 10);
  p["sPersonName"] = "p" + std::to_string(version);
  p["bIsHost"] = host ? 1 : 0;
  p["iVersion"] = version;
  p["iDelFlag"] = delFlag;
  return p;
}

// Tests start with client_ already signed in, with session S1 and table T123456, as the expected
// requests below show.
class ServerSync : public SignedInTest {};

TEST_F(ServerSync, CodesOutsideTheTableSendNothing) {
  for (int code : {101, 102, 104, 108, 200, 203}) EXPECT_EQ(client_->SyncDownload(code, Json::Value(), nullptr), 0);
  // Uploads and downloads accept different codes: 105 fetches reminders elsewhere in these tests,
  // yet is refused here as an upload.
  for (int code : {100, 105, 201, 205}) EXPECT_EQ(client_->SyncUpload(code, Json::Value(), Json::Value()), 0);
  std::vector<RemindSetting> settings;
  EXPECT_EQ(client_->DownloadRemindSet(&settings), 0);
  // With no settings there is nothing to send and the call succeeds; a single setting makes it
  // fail, still without a request.
  EXPECT_EQ(client_->UploadRemindSet({}), 1);
  EXPECT_EQ(client_->UploadRemindSet({RemindSetting{}}), 0);
  EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(ServerSync, EnvelopeMembersAreWrittenInOrder) {
  PeopleInfoList list;
  EXPECT_EQ(client_->DownloadPeopleList(&list, 4), 1);  // the server has nobody: status 204
  EXPECT_TRUE(list.vecPeople.empty());
  const auto download = server_->Requests("downloaddata").at(0);
  EXPECT_EQ(download.target, "/svc/downloaddata?sid=S1");
  // JsonCpp keeps object members sorted by key, which gives this order. The version passed by the
  // caller, 4, travels as iVersion.
  EXPECT_EQ(download.body,
            "{\"option\":\"KivDl_PepList\",\"param\":{\"iVerType\":0,\"iVersion\":4,\"szTabname\":\"T123456\"},"
            "\"vercode\":\"1.0\"}\n");
  AtRdUserRecord profile;
  EXPECT_EQ(client_->UploadUserInfo(profile), 1);
  const std::string upload = server_->Requests("uploaddata").at(0).body;
  // A find at position 0 is a test of the beginning. Only the start and the end of the envelope
  // are fixed, so the profile's own members can change without touching this check.
  EXPECT_EQ(upload.rfind("{\"data\":{", 0), 0u);
  EXPECT_NE(upload.find("},\"option\":\"KivUl_AtRdUserInfo\",\"param\":null,\"vercode\":\"1.0\"}"), std::string::npos);
}

TEST_F(ServerSync, PeopleListRoundTripCarriesTheThreeStates) {
  PeopleInfoList sent;
  sent.vecPeople = {Person("\xD5\xC5\xC8\xFD", true, kPeopleUnchanged), Person("b", false, kPeopleChanged),
                    Person("c", false, kPeopleDeleted)};
  ASSERT_EQ(client_->UploadPeopleList(sent), 1);
  const Json::Value body = server_->Bodies("uploaddata").at(0);
  EXPECT_EQ(body["option"], "KivUl_PepList");
  EXPECT_EQ(body["vercode"], "2.0");
  EXPECT_EQ(body["param"]["szTabname"], "T123456");
  ASSERT_EQ(body["data"].size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The state travels as iDelFlag: 0 for unchanged, 1 for changed, 2 for deleted, matching the
    // order in which the three were put in the list.
    EXPECT_EQ(body["data"][i]["iDelFlag"], i);
    EXPECT_EQ(body["data"][i]["iVerType"], 0);  // whatever the edition flag
    // An exact count: adding or removing a member of the uploaded person has to be matched here.
    EXPECT_EQ(body["data"][i].size(), 30u);
  }
  EXPECT_EQ(body["data"][0]["sPersonName"], "\xE5\xBC\xA0\xE4\xB8\x89");  // UTF-8 on the wire

  PeopleInfoList got;
  ASSERT_EQ(client_->DownloadPeopleList(&got, 0), 1);
  ASSERT_EQ(got.vecPeople.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const PeopleInfoOpt& p = got.vecPeople[static_cast<std::size_t>(i)];
    // Copying into the base type drops the synchronisation fields, which differ after the trip and
    // are checked one by one below.
    PeopleInfo expected = sent.vecPeople[static_cast<std::size_t>(i)];
    expected.bIsZeRurid = false;  // sent as 0
    EXPECT_EQ(static_cast<const PeopleInfo&>(p), expected);
    EXPECT_EQ(p.iVersion, i + 1);
    EXPECT_EQ(p.iSynchronize, 1);
    EXPECT_EQ(p.iOrigin, kOriginServer);
    EXPECT_EQ(p.iPendingOp, kPendingNone);
  }
  EXPECT_EQ(got.vecPeople[0].iDataOpt, kPeopleUnchanged);
  EXPECT_EQ(got.vecPeople[1].iDataOpt, kPeopleUnchanged);  // the server took the change
  EXPECT_EQ(got.vecPeople[2].iDataOpt, kPeopleDeleted);
  // The list takes the highest version among its persons, here 3 of 1, 2 and 3; it is what the
  // next download passes to get only later changes.
  EXPECT_EQ(got.iVersion, 3);
  EXPECT_EQ(got.iHostIndex, 0);

  PeopleInfoList change;
  // Starting from the downloaded record keeps its GUID, so the server updates that person instead
  // of adding another.
  change.vecPeople = {got.vecPeople[1]};
  change.vecPeople[0].sPersonName = "b2";
  change.vecPeople[0].iDataOpt = kPeopleChanged;
  ASSERT_EQ(client_->UploadPeopleList(change), 1);
  PeopleInfoList newer;
  // Asking from version 3 returns just the person changed since, now at version 4.
  ASSERT_EQ(client_->DownloadPeopleList(&newer, got.iVersion), 1);
  ASSERT_EQ(newer.vecPeople.size(), 1u);
  EXPECT_EQ(newer.vecPeople[0].sPersonName, "b2");
  EXPECT_EQ(newer.vecPeople[0].iVersion, 4);
  // The index refers to this reply's own list, which holds no host, so it is -1 although the
  // server still has one.
  EXPECT_EQ(newer.iHostIndex, -1);
}

TEST_F(ServerSync, HostIsTheNewestLivingHost) {
  // The expected value is an index into the list, not a version. In the first case hosts at
  // versions 5 and 7 give index 2; in the third the host at version 9 is deleted, so version 1
  // wins at index 1. With two hosts at version 4 the first one stays, so only a strictly higher
  // version replaces the choice.
  struct Case {
    std::vector<Json::Value> people;
    int host;
  } cases[] = {
      {{ServerPerson(true, 5, 0), ServerPerson(false, 6, 0), ServerPerson(true, 7, 0)}, 2},
      {{ServerPerson(true, 7, 0), ServerPerson(false, 6, 0), ServerPerson(true, 5, 0)}, 0},
      {{ServerPerson(true, 9, 2), ServerPerson(true, 1, 0)}, 1},
      {{ServerPerson(true, 9, 2)}, -1},
      {{ServerPerson(true, 4, 0), ServerPerson(true, 4, 0)}, 0},
  };
  for (const Case& c : cases) {
    server_->SetPeople("T123456", c.people);
    PeopleInfoList list;
    ASSERT_EQ(client_->DownloadPeopleList(&list, 0), 1);
    EXPECT_EQ(list.iHostIndex, c.host);
  }
}

TEST_F(ServerSync, UploadAnsweredWithNoContentFails) {
  // An empty list succeeds without a request, so the failure below needs a person to send.
  EXPECT_EQ(client_->UploadPeopleList(PeopleInfoList{}), 1);
  EXPECT_EQ(server_->RequestCount(), 0u);
  // A 204 means an empty list to a download, but an upload does not accept it as confirmation.
  server_->Override("uploaddata", MakeReply(204));
  PeopleInfoList one;
  one.vecPeople = {Person("a", false, 0)};
  EXPECT_EQ(client_->UploadPeopleList(one), 0);
}

TEST_F(ServerSync, ProfileTravelsInItsThreeMemberSets) {
  AtRdUserRecord profile;
  profile.m_sUserName = "alice";
  profile.m_sLoginID = "alice";
  profile.m_sSex = "\xC5\xAE";
  profile.m_sProvince = "\xB0\xB2\xBB\xD5";  // 安徽
  profile.m_sTqCity = "\xB0\xB2\xC7\xEC";    // 安庆
  profile.sArea = "A1";
  profile.m_sEmail = "a@b.c";
  profile.m_iGlYear = 1980;
  profile.m_iGlMon = 2;
  profile.m_iGlDay = 29;
  profile.m_iGlHour = 23;
  profile.sHeadPor = "001.png";
  profile.state = 1;
  ASSERT_EQ(client_->UploadUserInfoEx(profile), 1);
  Json::Value ex = server_->Bodies("uploaddata").at(0);
  EXPECT_EQ(ex["vercode"], "3001");
  EXPECT_TRUE(ex["param"].isNull());
  EXPECT_EQ(ex["data"]["m_sTqCity"], "\xE5\xAE\x89\xE5\xBA\x86");
  EXPECT_EQ(ex["data"]["sArea"], "A1");
  EXPECT_EQ(ex["data"]["m_iGlYear"], 1980);
  // The extended upload carries iDataOpt 3, which is not a field set on the record above.
  EXPECT_EQ(ex["data"]["iDataOpt"], 3);

  AtRdUserRecord back;
  // A value unlike the uploaded 1, to show that the download leaves this field alone.
  back.state = 7;
  ASSERT_EQ(client_->DownloadUserInfo(&back), 1);
  EXPECT_EQ(back.m_sProvince, profile.m_sProvince);
  EXPECT_EQ(back.m_sTqCity, profile.m_sTqCity);
  EXPECT_EQ(back.sArea, "A1");
  EXPECT_EQ(back.m_iGlYear, 1980);
  EXPECT_EQ(back.m_iGlHour, 23);
  EXPECT_EQ(back.sHeadPor, "001.png");
  EXPECT_EQ(back.state, 7);  // not touched
  // The record passed in was blank, so the login id in the request comes from the signed-in user.
  EXPECT_EQ(server_->Bodies("downloaddata").at(0)["param"]["szLoginID"], "alice");

  ASSERT_EQ(client_->UploadUserInfo(profile), 1);
  Json::Value plain = server_->Bodies("uploaddata").at(1);
  // The plain upload sends the value of m_sTqCity under the name m_sCity, and leaves out m_sTqCity
  // and sArea, which the extended one has.
  EXPECT_EQ(plain["data"]["m_sCity"], "\xE5\xAE\x89\xE5\xBA\x86");
  EXPECT_FALSE(plain["data"].isMember("sArea"));
  EXPECT_FALSE(plain["data"].isMember("m_sTqCity"));

  server_->SetProfile(kUid, Json::Value(Json::objectValue));  // every member missing
  // Starts from a filled record, so the checks show that absent members are reset to 0 or an empty
  // string rather than keeping their old values.
  AtRdUserRecord empty = profile;
  ASSERT_EQ(client_->DownloadUserInfo(&empty), 1);
  EXPECT_EQ(empty.m_iGlYear, 0);
  EXPECT_EQ(empty.m_sProvince, "");
}

TEST_F(ServerSync, VersionCheckHasThreeOutcomes) {
  struct Case {
    int update;
    int minimum;
    int expected;
  } cases[] = {{0, 10000, 0}, {1, 10000, 1}, {1, 10500, 2}};
  for (const Case& c : cases) {
    Json::Value answer;
    answer["bUpdate"] = c.update;
    answer["lMinVer"] = c.minimum;
    answer["bShowInfo"] = 1;
    answer["iServerVer"] = 10600;
    answer["sInfo"] = "\xE6\x96\xB0\xE7\x89\x88 1.6";  // 新版, sent as \u escapes
    server_->SetVerInfo(answer);
    int update = -1, show = -1, version = -1;
    std::string info;
    ASSERT_EQ(client_->GetVerInfo(10405, &update, &show, &version, &info), 1);
    EXPECT_EQ(update, c.expected);
    EXPECT_EQ(show, 1);
    EXPECT_EQ(version, 10600);
    EXPECT_EQ(info, "\xD0\xC2\xB0\xE6 1.6");
  }
  // The caller's version is not in the request, so the comparison with lMinVer is made on the
  // client's side.
  EXPECT_EQ(server_->Requests("getverinfo").at(0).body, "{\"iSoftware\":3000,\"vercode\":\"1.0\"}\n");
  // Refused are text that is not JSON, an object outside a list, and a list element whose sInfo is
  // a number. The output keeps its -1 in each case.
  for (const char* bad : {"not json", "{\"bUpdate\":1}", "[{\"sInfo\":5}]"}) {
    server_->Override("getverinfo", MakeReply(200, bad));
    int update = -1;
    EXPECT_EQ(client_->GetVerInfo(10405, &update, nullptr, nullptr, nullptr), 0) << bad;
    EXPECT_EQ(update, -1);
  }
}

TEST_F(ServerSync, RepliesOfTheWrongShapeFailAndLeaveTheListAlone) {
  // added counts the persons gained beyond the one already in the list. A valid person followed by
  // a bad one adds nothing, so a reply is taken whole or not at all; a null element instead ends
  // the list early, which is why only x is added. An empty body is a success with nobody in it.
  struct Case {
    std::string body;
    int result;
    std::size_t added;
  } cases[] = {
      {"{\"sPersonName\":\"x\"}", 0, 0},
      {"[{\"sPersonName\":5}]", 0, 0},
      {"[{\"dGuid\":7}]", 0, 0},
      {"[1]", 0, 0},
      {"[{\"sPersonName\":\"a\"},{\"iYear\":[]}]", 0, 0},
      {"[{\"iYear\":99999999999}]", 0, 0},
      {"not json", 0, 0},
      {std::string(5000, '['), 0, 0},
      {std::string("[{\"sPersonName\":\"a\0b\"}]", 24), 0, 0},
      {"[{\"sPersonName\":\"a\"}] trailing", 0, 0},
      {"[{\"iYear\":\"1980x\",\"dGuid\":\"bad guid\"}]", 1, 1},
      {"[{\"sPersonName\":\"x\"},null,{\"sPersonName\":\"y\"}]", 1, 1},
      {"", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 60));
    server_->Override("downloaddata", MakeReply(200, c.body));
    PeopleInfoList list;
    // Downloads append, so the person already there must stay first and unchanged whether the
    // reply is taken or refused.
    list.vecPeople = {Person("kept", true, 0)};
    list.iHostIndex = 0;
    EXPECT_EQ(client_->DownloadPeopleList(&list, 0), c.result);
    EXPECT_EQ(list.vecPeople.size(), 1 + c.added);
    EXPECT_EQ(list.vecPeople[0].sPersonName, "kept");
  }
  server_->Override("downloaddata", MakeReply(200, "[{\"iYear\":\"1980x\"}]"));
  PeopleInfoList list;
  ASSERT_EQ(client_->DownloadPeopleList(&list, 0), 1);
  // A number sent as text is read up to its first non-digit, so 1980x gives 1980.
  EXPECT_EQ(list.vecPeople.at(0).iYear, 1980);
}

TEST_F(ServerSync, RequestsBeforeASignInFail) {
  // A second client on the same context: the sign-in belongs to the client, so it does not share
  // the session of client_.
  SolClient fresh(*context_);
  PeopleInfoList list;
  EXPECT_EQ(fresh.DownloadPeopleList(&list, 0), 0);
  std::wstring error;
  // A local sign-in succeeds but brings no server session, so the requests after it fail before
  // anything is sent.
  ASSERT_EQ(fresh.Login(L"parvel", L"", L"", 0, &error, nullptr, 1), 1);
  EXPECT_EQ(fresh.DownloadPeopleList(&list, 0), 0);
  EXPECT_EQ(fresh.UploadUserInfo(AtRdUserRecord{}), 0);
  EXPECT_EQ(server_->RequestCount(), 0u);
}

}  // namespace

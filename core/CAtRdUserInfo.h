#pragma once
// The user's profile kept for the tool host. Not locked: callers that can overlap serialise.
#include "core/IAtRdUserInfo.h"

class CAtRdUserInfo : public IAtRdUserInfo {
 public:
  bool SetFirstUserInfo(const AtRdUserRecord& record) override;
  bool UpdateUserInfo(const AtRdUserRecord& record) override;
  bool GetUserInfo(AtRdUserRecord& out) override;
  bool IsPlaceChanged() override { return placeChanged_; }
  bool IsBirthChanged() override { return birthChanged_; }
  bool IsNameChanged() override { return nameChanged_; }
  bool IsSexChanged() override { return sexChanged_; }
  PeopleInfo ToPeopleInfo() override;

  // The tool host's own access: the profile as it stands, and its state after a load.
  const AtRdUserRecord& Profile() const { return profile_; }
  // Copies record into the profile by the copy rule (login id, head picture and state are kept).
  void CopyIntoProfile(const AtRdUserRecord& record);
  void SetLoginId(const std::string& loginId) { profile_.m_sLoginID = loginId; }
  void MarkLoaded() { profile_.state = AtRdUserRecord::kStateLoaded; }

 private:
  bool placeChanged_ = false;
  bool birthChanged_ = false;
  bool nameChanged_ = false;
  bool sexChanged_ = false;
  AtRdUserRecord profile_;
};

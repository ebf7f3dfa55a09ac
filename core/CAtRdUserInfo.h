#pragma once
// The user's profile kept for the tool host. Every operation holds the profile's lock, so the
// weather worker can read it while the UI thread reloads or changes it.
#include <atomic>
#include <mutex>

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

  // The tool host's own access: a copy of the profile as it stands (state included).
  AtRdUserRecord Profile() const;
  // Copies record into the profile by the copy rule (login id, head picture and state are kept).
  void CopyIntoProfile(const AtRdUserRecord& record);
  // The same, and the profile's state becomes "as loaded", in one step.
  void LoadProfile(const AtRdUserRecord& record);
  void SetLoginId(const std::string& loginId);
  // Sets province and weather city only while the weather city is still empty; true when it did.
  bool FillEmptyPlace(const std::string& province, const std::string& city);

 private:
  void CopyLocked(const AtRdUserRecord& record);

  mutable std::mutex lock_;
  std::atomic<bool> placeChanged_ = false;
  std::atomic<bool> birthChanged_ = false;
  std::atomic<bool> nameChanged_ = false;
  std::atomic<bool> sexChanged_ = false;
  AtRdUserRecord profile_;
};

// The text form of settings files: [section] lines and key=value lines, names and values
// escaped so that any bytes round-trip. Reading never fails: what cannot be parsed is
// absent, everything else is kept.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace pm {

using ProfileSection = std::map<std::string, std::string>;
using ProfileData = std::map<std::string, ProfileSection>;

ProfileData ParseProfileText(std::string_view text);
std::string FormatProfileText(const ProfileData &data);

}  // namespace pm

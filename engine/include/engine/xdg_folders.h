// SPDX-License-Identifier: MIT
#pragma once
// The user's folders by the XDG Base Directory rules, in one place for every caller: a variable that
// holds a relative path is invalid and ignored; the defaults lie below the home folder, which is $HOME
// when it is absolute, else the user's entry in the password database (some launchers start programs
// without HOME).
#include <string>
#include <vector>

namespace eng {

enum class XdgFolder {
  Config,   ///< $XDG_CONFIG_HOME, else ~/.config
  Data,     ///< $XDG_DATA_HOME, else ~/.local/share
  Cache,    ///< $XDG_CACHE_HOME, else ~/.cache
  State,    ///< $XDG_STATE_HOME, else ~/.local/state
  Pictures  ///< XDG_PICTURES_DIR of user-dirs.dirs in the config folder, else ~/Pictures
};

/// The home folder; "" when neither HOME nor the password database gives an absolute one.
std::string HomeFolder();
/// The folder of `kind`, absolute; "" when it would lie below a home folder there is none of.
std::string XdgFolderPath(XdgFolder kind);
/// The system's configuration folders of $XDG_CONFIG_DIRS, the most important first; /etc/xdg when it is
/// unset or empty. Relative entries are ignored.
std::vector<std::string> XdgConfigDirs();
/// Makes every missing level of `folder` with mode 0700, the mode the XDG rules ask for; false and
/// *error when one cannot be made or the path is not a folder.
bool MakePrivateFolders(const std::string& folder, std::string* error);
/// Bytes free to this user in `folder` (made as MakePrivateFolders does when missing); 0 when it cannot be
/// made, written or measured.
unsigned long long RoomIn(const std::string& folder);

}  // namespace eng

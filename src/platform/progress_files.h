// Where the game keeps what it writes while it runs: the progress file "SvDat.dat",
// the rounds of the replay being recorded ("tmprpl<round>") and the story's variables
// ("nov/reg.dat"). They belong beside the data, as the data folder was made; but a data
// folder that cannot be written (an installed game, a read-only share) keeps them in
// the player's own folder instead.
#pragma once

#include <string>
#include <string_view>

namespace files {

// The player's own data folder: $XDG_DATA_HOME/kirameth/ when XDG_DATA_HOME is an
// absolute path, else ~/.local/share/kirameth/. Ends in '/'. Not created here; empty
// when the player has no home folder.
std::string UserDataFolder();

// The folder the progress and temporary files are written to, ending in '/': the data
// folder (DataDir, as it is on disk) when it can be written, else the player's own
// folder, created when missing. A name with a subfolder ("nov/reg.dat") keeps it below
// this folder (the caller creates the subfolder when it writes).
std::string ProgressFolder();

// The path to read the progress file `relPath` from: the copy in the progress folder;
// when there is none and that folder is the player's own, the copy beside the data
// (progress that came with a read-only data folder); else the progress folder's path,
// which does not exist yet.
std::string ProgressFileToRead(std::string_view relPath);

}  // namespace files

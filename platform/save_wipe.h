#pragma once

// Erases the whole save: the store's rows go (a backup of them stays), then
// the host forgets what it keeps for the store. Every key reads its default
// afterwards. False, and the save as it was, when no backup can be made.
bool wipeSaveData();

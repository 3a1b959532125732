#pragma once

// Erases the whole save: the store's file goes (a backup of it stays), then
// the host forgets what it keeps for the store. Every key reads its default
// afterwards.
void wipeSaveData();

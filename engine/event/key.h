#pragma once

namespace kiln {

// The keys the game hears. Back is the phone's back button: Esc on a desktop.
enum class Key { Back };

}  // namespace kiln

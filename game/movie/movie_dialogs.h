#pragma once

#include <functional>
#include <memory>

#include "engine/scene/scene.h"

// The two dialogs of the rewarded-movie bonus: full-screen, grey, taking every
// touch. The back key answers as No, or closes the result.
namespace movie_dialog {

inline constexpr char kConfirm[] = "AdMovieConfirm";
inline constexpr char kYes[] = "AdMovieYes";
inline constexpr char kNo[] = "AdMovieNo";
// The result keeps the name the confirmation has on a phone.
inline constexpr char kResult[] = "AdMoviePlayConfirm";
inline constexpr char kResultClose[] = "AdMovieResultClose";
inline constexpr char kBonusLabel[] = "AdMovieBonus";

// Yes removes the dialog, then calls yes.
std::shared_ptr<kiln::Node> confirm(std::function<void()> yes);
// The bonus, as the label shows it.
std::shared_ptr<kiln::Node> result(double bonus);

}  // namespace movie_dialog

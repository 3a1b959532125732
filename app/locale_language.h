#pragma once

#include "engine/base/language.h"

namespace milfos::app {

// The language the system's locale asks for: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty, as the C library reads
// them for messages. With none of them set the C locale applies, which is
// not Japanese: English.
using Getenv = const char* (*)(const char*);
kiln::Language localeLanguage(Getenv getenv);

}  // namespace milfos::app

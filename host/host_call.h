#pragma once

#include <initializer_list>
#include <string>

#include "host/host_value.h"

// How the game's wrappers call the host: one call each, typed by what the
// signature returns. A method that is not registered (or answers with another
// type) gives false, 0 or "", and nothing happens.
namespace host {

void callVoid(MethodName name, std::initializer_list<Arg> args = {});
bool callBool(MethodName name, std::initializer_list<Arg> args = {});
int callInt(MethodName name, std::initializer_list<Arg> args = {});
std::string callString(MethodName name, std::initializer_list<Arg> args = {});

}  // namespace host

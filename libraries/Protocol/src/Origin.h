#pragma once

// Origin arguments (file, qualified function name, line) for the library's exceptions.
#define UP_ORIGIN(function) __FILE__, function, __LINE__

#pragma once
// Programmer mistakes: an assert with a message, through one handler that tests can replace.
// Bad data and outside input never assert; they log an error naming the file and field.

namespace Engine {

using AssertHandler = void (*)(const char* expression, const char* message, const char* file, int line);

// The default handler logs the failure and aborts. Returns the previous handler.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(const char* expression, const char* message, const char* file, int line);

} // namespace Engine

#define ENGINE_ASSERT(expression, message)                                          \
    do {                                                                            \
        if (!(expression)) ::Engine::AssertFailed(#expression, message, __FILE__, __LINE__); \
    } while (false)

#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

// GL error checks for debug builds: GL_CHECK(glDrawElements(...)) logs the call, the file
// and the GL error after it. In release builds the call runs unchecked, because
// glGetError stalls pipelined drivers.

namespace engine {

// Logs "RENDER: <expression> at <file>:<line>: GL error 0x…" for each pending GL error.
void reportGLErrors(const char* expression, const char* file, int line);

}  // namespace engine

#ifdef NDEBUG
#define GL_CHECK(call) call
#else
#define GL_CHECK(call)                                   \
  do {                                                   \
    call;                                                \
    ::engine::reportGLErrors(#call, __FILE__, __LINE__); \
  } while (false)
#endif

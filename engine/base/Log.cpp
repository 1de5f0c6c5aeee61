/*
 * Formats log messages and hands them to a replaceable sink, or to stderr when none is set. It
 * also keeps one last-words callback for a dying process. The printf-style functions all go
 * through logFormatted into log, which holds the sink's mutex throughout. A failed assertion and a
 * fatal signal both reach sayLastWords, which runs the callback at most once per process.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace engine {
namespace {

// Log lines may come from the host's thread too, so the sink is guarded.
std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

// Callers hold sinkMutex while they use the returned reference.
LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}

void logFormatted(LogLevel level, const char* tag, const char* format, va_list args) {
  char buffer[2048];
  // Longer messages are cut to 2047 characters plus the terminator.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  log(level, tag, buffer);
}

}  // namespace

void log(LogLevel level, std::string_view tag, std::string_view message) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  if (currentSink()) {
    // Runs under the non-recursive mutex, so a sink must not call log or setLogSink itself.
    currentSink()(level, tag, message);
    return;
  }
  // A string_view need not end in a null, so the lengths are passed as precisions.
  std::fprintf(stderr, "%.*s: [%s] %.*s\n", static_cast<int>(tag.size()), tag.data(), levelName(level),
               static_cast<int>(message.size()), message.data());
}

void logInfo(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  logFormatted(LogLevel::Info, tag, format, args);
  va_end(args);
}

void logWarning(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  logFormatted(LogLevel::Warning, tag, format, args);
  va_end(args);
}

void logError(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  logFormatted(LogLevel::Error, tag, format, args);
  va_end(args);
}

void setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  currentSink() = std::move(sink);
}

namespace {

struct LastWordsSlot {
  std::mutex mutex;
  LastWords words;
  int handle = 0;
};

LastWordsSlot& lastWordsSlot() {
  static LastWordsSlot slot;
  return slot;
}

void onFatalSignal(int signal) {
  sayLastWords();
  // With the default action back, the raise ends the process by the same signal instead of
  // re-entering this handler.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

int setLastWords(LastWords words) {
  LastWordsSlot& slot = lastWordsSlot();
  std::lock_guard<std::mutex> lock(slot.mutex);
  slot.words = std::move(words);
  return ++slot.handle;
}

void clearLastWords(int handle) {
  LastWordsSlot& slot = lastWordsSlot();
  std::lock_guard<std::mutex> lock(slot.mutex);
  // Only the latest handle clears: after two registrations (1, then 2), clearing 1 leaves the
  // second's words in place.
  if (handle == slot.handle) slot.words = nullptr;
}

void sayLastWords() {
  static std::atomic<bool> said{false};
  // After a failed assertion, abort raises SIGABRT, whose handler may call this again; the flag
  // stops a second run.
  if (said.exchange(true)) return;
  LastWords words;
  {
    LastWordsSlot& slot = lastWordsSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    // Copied so that the words run without the lock and may themselves call setLastWords or
    // clearLastWords.
    words = slot.words;
  }
  // Best effort: after a bad access the heap may be broken, and the words may fail too.
  if (words) words();
}

void sayLastWordsOnFatalSignals() {
  for (int signal : {SIGSEGV, SIGFPE, SIGILL, SIGBUS, SIGABRT}) std::signal(signal, onFatalSignal);
}

void assertionFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "ASSERT: %s (%s) at %s:%d\n", message, condition, file, line);
  sayLastWords();
  std::abort();
}

}  // namespace engine

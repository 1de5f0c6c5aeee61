/*
 * Turns float samples into an MP3 byte stream in memory, and separately writes bytes to disk. Both
 * encodeMp3 overloads hand raw channel pointers to encode, which sets up LAME, feeds it in chunks,
 * flushes it and then overwrites the first frame with the info frame. That order matters, because
 * the info frame describes the finished stream. Failures come back as false with a message, and
 * out may then hold a partial stream, so use it only after true.
 */
#include "synth/Mp3Writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace sfxgen {
namespace {

// Closes the encoder on every return path of encode, including the early failures.
struct LameDeleter {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameDeleter>;

// A null right pointer selects mono; otherwise both pointers must cover the given number of
// samples.
bool encode(const float* left, const float* right, std::size_t samples, int bitrateKbps, Bytes& out,
            std::string& error) {
  Lame lame(lame_init());
  if (!lame) {
    error = "the MP3 encoder could not start";
    return false;
  }
  const bool stereo = right != nullptr;
  lame_set_num_channels(lame.get(), stereo ? 2 : 1);
  lame_set_mode(lame.get(), stereo ? JOINT_STEREO : MONO);
  lame_set_in_samplerate(lame.get(), kSampleRate);
  // Setting the output rate explicitly keeps LAME from choosing a lower one at low bitrates.
  lame_set_out_samplerate(lame.get(), kSampleRate);
  lame_set_brate(lame.get(), bitrateKbps);
  lame_set_VBR(lame.get(), vbr_off);
  lame_set_quality(lame.get(), 3);
  // Makes LAME reserve the first frame, which is filled in at the end. This has to be set before
  // lame_init_params, which applies the settings.
  lame_set_bWriteVbrTag(lame.get(), 1);
  if (lame_init_params(lame.get()) < 0) {
    error = "the MP3 encoder rejected its settings";
    return false;
  }

  out.clear();
  // Worst case from the encoder's documentation: 1.25 × samples + 7200 bytes per call.
  constexpr std::size_t kChunk = 8192;
  // Here that comes to 10240 + 7200 = 17440 bytes, and the flush reuses the same buffer.
  Bytes buffer(kChunk * 5 / 4 + 7200);
  for (std::size_t start = 0; start < samples; start += kChunk) {
    // The last chunk may be short: 20000 samples go in as 8192, 8192 and 3616.
    const auto count = static_cast<int>(std::min(kChunk, samples - start));
    const int written = lame_encode_buffer_ieee_float(lame.get(), left + start, stereo ? right + start : left + start,
                                                      count, buffer.data(), static_cast<int>(buffer.size()));
    // Zero is a normal result, since LAME holds samples back until it can complete a frame.
    if (written < 0) {
      error = "the MP3 encoder failed (code " + std::to_string(written) + ")";
      return false;
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + written);
  }
  const int flushed = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
  if (flushed < 0) {
    error = "the MP3 encoder failed to flush (code " + std::to_string(flushed) + ")";
    return false;
  }
  out.insert(out.end(), buffer.begin(), buffer.begin() + flushed);

  // The first frame of the stream was left blank for the info frame, which can only be
  // written once the whole stream is known.
  uint8_t tag[2880];
  const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof(tag));
  // LAME reports the size it needs when the buffer is too small, so a value above sizeof(tag)
  // means nothing usable was written. The check against out.size() keeps the copy inside the
  // stream.
  if (tagSize == 0 || tagSize > sizeof(tag) || tagSize > out.size()) {
    error = "the MP3 encoder produced no info frame";
    return false;
  }
  std::copy(tag, tag + tagSize, out.begin());
  return true;
}

}  // namespace

bool encodeMp3(const Mono& signal, int bitrateKbps, Bytes& out, std::string& error) {
  return encode(signal.data(), nullptr, signal.size(), bitrateKbps, out, error);
}

bool encodeMp3(const Stereo& signal, int bitrateKbps, Bytes& out, std::string& error) {
  return encode(signal.left.data(), signal.right.data(), signal.size(), bitrateKbps, out, error);
}

bool writeFileAtomically(const std::string& path, const Bytes& bytes, std::string& error) {
  // The temporary file sits beside the target, which keeps the rename within one directory.
  const std::string temporary = path + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot open " + temporary + " for writing";
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The file is closed even after a failed write. Buffered data may reach the disk only at this
  // point, so a full disk can first show up here.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::remove(temporary.c_str());
    error = "cannot write " + temporary;
    return false;
  }
  // On POSIX systems this replaces an existing file in one step, so a reader sees either the old
  // content or the new.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    error = "cannot rename " + temporary + " to " + path;
    return false;
  }
  return true;
}

}  // namespace sfxgen

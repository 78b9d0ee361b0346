/*
 * Converts between interleaved float audio and Ogg Vorbis files. Writing feeds the samples through
 * libvorbis in chunks: blocks become packets, packets are gathered into Ogg pages, and pages go to
 * the file until the one marked as end of stream is out. Reading decodes a whole file back into
 * the same interleaved layout. Errors come back as text, and a failed write can leave a partial
 * file for the caller to deal with.
 */
#include "audio/OggVorbis.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace assetgen {
namespace {

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};

// A short write of either part, as on a full disk, gives false.
bool writePage(FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, page.header_len, f) == static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
}

// libvorbis keeps its state in plain structs; this clears them in order.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // Record how far the setup got, so that an early return clears only what was initialised.
  bool dspReady = false, streamReady = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  // Teardown runs in reverse of the setup: the block and the dsp state refer to the info, which
  // therefore goes last.
  ~Encoder() {
    if (streamReady) ogg_stream_clear(&stream);
    if (dspReady) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

}  // namespace

std::string writeOggVorbis(const std::string& path, const Audio& audio, double quality, uint32_t serial) {
  if (audio.channels < 1 || audio.channels > 2 || audio.frames() == 0) {
    return path + ": nothing to encode (" + std::to_string(audio.channels) + " channels, " +
           std::to_string(audio.frames()) + " frames)";
  }
  Encoder enc;
  // Runs before the output is opened, so refused settings do not create a file.
  if (vorbis_encode_init_vbr(&enc.info, audio.channels, audio.rate, static_cast<float>(quality)) != 0) {
    return path + ": the Vorbis encoder refused " + std::to_string(audio.channels) + " channels at " +
           std::to_string(audio.rate) + " Hz, quality " + std::to_string(quality);
  }
  vorbis_comment_add_tag(&enc.comment, "ENCODER", "assetgen");
  vorbis_analysis_init(&enc.dsp, &enc.info);
  vorbis_block_init(&enc.dsp, &enc.block);
  enc.dspReady = true;
  // Dropping the top bit keeps the serial non-negative as an int: 0x80000001 becomes 1.
  ogg_stream_init(&enc.stream, static_cast<int>(serial & 0x7FFFFFFF));
  enc.streamReady = true;

  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return "cannot open " + path + " for writing";

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &headerComment, &headerCode);
  // The format fixes this order: identification, comment, then codebooks. A decoder cannot start
  // without all three.
  ogg_stream_packetin(&enc.stream, &header);
  ogg_stream_packetin(&enc.stream, &headerComment);
  ogg_stream_packetin(&enc.stream, &headerCode);
  ogg_page page;
  bool ok = true;
  // The headers get pages of their own, as decoders expect.
  while (ok && ogg_stream_flush(&enc.stream, &page) != 0) ok = writePage(file.get(), page);

  const size_t frames = audio.frames();
  const size_t chunk = 4096;
  size_t done = 0;
  bool eos = false;
  while (ok && !eos) {
    if (done < frames) {
      // For 10000 frames the chunks are 4096, 4096 and 1808; the next pass then signals the end.
      size_t n = std::min(chunk, frames - done);
      float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        for (int ch = 0; ch < audio.channels; ++ch) {
          // libvorbis wants one array per channel, so the interleaved samples are split here.
          buffer[ch][i] = audio.samples[(done + i) * audio.channels + ch];
        }
      }
      vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
      done += n;
    } else {
      // Writing zero frames makes the encoder release what it still holds and mark the last
      // packet, which in turn sets the end flag on the last page and stops the outer loop.
      vorbis_analysis_wrote(&enc.dsp, 0);  // end of stream
    }
    // The encoder buffers input, so one chunk may yield several blocks or none; all that are ready
    // are drained before more is fed.
    while (ok && vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
      vorbis_analysis(&enc.block, nullptr);
      vorbis_bitrate_addblock(&enc.block);
      ogg_packet packet;
      while (ok && vorbis_bitrate_flushpacket(&enc.dsp, &packet) == 1) {
        ogg_stream_packetin(&enc.stream, &packet);
        while (ok && ogg_stream_pageout(&enc.stream, &page) != 0) {
          ok = writePage(file.get(), page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  if (!ok) return "cannot write " + path + " (disk full?)";
  // Closed by hand rather than by the deleter, because buffered data may only reach the disk now
  // and a failure must be reported.
  FILE* raw = file.release();
  if (std::fclose(raw) != 0) return "cannot finish writing " + path;
  return "";
}

DecodedOgg readOggVorbis(const std::string& path) {
  DecodedOgg out;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    out.error = "not a readable Ogg Vorbis file";
    return out;
  }
  vorbis_info* info = ov_info(&vf, -1);
  out.audio.channels = info->channels;
  out.audio.rate = static_cast<int>(info->rate);
  ogg_int64_t total = ov_pcm_total(&vf, -1);
  // The total is negative when the length cannot be determined; it only sizes the reservation, and
  // the loop below finds the real end.
  if (total > 0) out.audio.samples.reserve(static_cast<size_t>(total) * info->channels);
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // Returns frames per channel, at most 4096 and often fewer; zero means the end and a negative
    // value an error.
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      out.error = "damaged audio data";
      // Drops what was decoded so far, so a damaged file never yields partial audio.
      out.audio.samples.clear();
      break;
    }
    for (long i = 0; i < n; ++i) {
      for (int ch = 0; ch < out.audio.channels; ++ch) out.audio.samples.push_back(pcm[ch][i]);
    }
  }
  ov_clear(&vf);
  return out;
}

}  // namespace assetgen

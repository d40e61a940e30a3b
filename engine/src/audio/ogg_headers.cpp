// SPDX-License-Identifier: MIT
#include "audio/ogg_headers.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <cstdio>
#include <cstring>

namespace eng {

namespace {
// Headers longer than this are no sound a toy plays (real files keep them within a few kilobytes).
constexpr long kMostHeaderBytes = 1 << 20;
constexpr long kReadBytes = 4096;
}  // namespace

bool VorbisHeadersReadable(const std::string& path, std::string* why) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return true;  // libsndfile says why it cannot be opened
  char magic[4] = {};
  const bool ogg = std::fread(magic, 1, 4, file) == 4 && std::memcmp(magic, "OggS", 4) == 0;
  if (!ogg) {
    std::fclose(file);
    return true;
  }
  std::rewind(file);
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  ogg_stream_state stream;
  bool streaming = false;
  vorbis_info info;
  vorbis_comment comment;
  vorbis_info_init(&info);
  vorbis_comment_init(&comment);
  int headers = 0;
  long read = 0;
  bool vorbis = true;
  const char* problem = nullptr;
  while (headers < 3 && vorbis && !problem) {
    ogg_page page;
    const int paged = ogg_sync_pageout(&sync, &page);
    if (paged < 0) continue;  // bytes before a page are skipped, as the decoder does
    if (paged == 0) {
      char* buffer = ogg_sync_buffer(&sync, kReadBytes);
      const size_t got = buffer ? std::fread(buffer, 1, kReadBytes, file) : 0;
      if (got == 0) problem = "the file ends before its Vorbis headers do";
      else if ((read += static_cast<long>(got)) > kMostHeaderBytes) problem = "its Vorbis headers are longer than 1 MB";
      else ogg_sync_wrote(&sync, static_cast<long>(got));
      continue;
    }
    if (!streaming) {
      ogg_stream_init(&stream, ogg_page_serialno(&page));
      streaming = true;
    }
    if (ogg_stream_pagein(&stream, &page) != 0) continue;  // a page of another stream
    ogg_packet packet;
    for (int out; headers < 3 && vorbis && !problem && (out = ogg_stream_packetout(&stream, &packet)) != 0;) {
      if (out < 0) problem = "a page of its Vorbis headers is missing";
      else if (headers == 0 && !vorbis_synthesis_idheader(&packet)) vorbis = false;  // Opus, FLAC...: libsndfile's
      else if (vorbis_synthesis_headerin(&info, &comment, &packet) != 0) problem = "its Vorbis headers are damaged";
      else ++headers;
    }
  }
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  if (streaming) ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
  std::fclose(file);
  if (problem && vorbis) *why = problem;
  return !problem || !vorbis;
}

}  // namespace eng

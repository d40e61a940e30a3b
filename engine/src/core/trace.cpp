// SPDX-License-Identifier: MIT
#include "engine/trace.h"

#include <cstdlib>

#include "engine/float_text.h"
#include "engine/log.h"

namespace eng {

// Writes events to a file as JSON, one object a line. Typed fields become JSON in FieldsJson; the
// second Emit then puts frame, time and event name in front, shortens floats and writes the line
// under the mutex. Until Open succeeds, events are dropped.
Trace::~Trace() {
  if (file_) std::fclose(file_);
}

bool Trace::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) LogWarning("TRACE: cannot write '" + path + "'");
  return file_ != nullptr;
}

namespace {
// Engine values are 32-bit floats: print them by their shortest float spelling (1.3, not 1.2999999523).
void ShortenFloats(nlohmann::ordered_json& j) {
  if (j.is_number_float()) {
    const std::string text = ShortestFloatText(static_cast<float>(j.get<double>()));
    // Reading the short text back as a double makes the dump print it: 1.2999999523 becomes "1.3",
    // then 1.3. An empty text leaves the number as it was.
    if (!text.empty()) j = std::strtod(text.c_str(), nullptr);
  } else if (j.is_structured()) {
    for (auto& v : j) ShortenFloats(v);
  }
}
}  // namespace

namespace {
nlohmann::ordered_json FieldsJson(const TraceField* fields, size_t count) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const TraceField* f = fields; f != fields + count; ++f) {
    nlohmann::ordered_json& v = j[f->key];
    switch (f->kind) {
      case TraceField::Kind::Null: v = nullptr; break;
      case TraceField::Kind::Bool: v = f->flag; break;
      case TraceField::Kind::Int: v = f->integer; break;
      case TraceField::Kind::Uint: v = f->unsignedInteger; break;
      case TraceField::Kind::Float: v = f->number; break;
      case TraceField::Kind::Text: v = f->text; break;
      case TraceField::Kind::Texts: v = f->texts; break;
      case TraceField::Kind::Wholes: v = f->wholes; break;
      // Records nest to any depth, each becoming an object of its own.
      case TraceField::Kind::Record: v = FieldsJson(f->members.data(), f->members.size()); break;
    }
  }
  return j;
}
}  // namespace

void Trace::Emit(std::string_view event, const TraceField* fields, size_t count) {
  Emit(event, FieldsJson(fields, count));
}

void Trace::Emit(std::string_view event, nlohmann::ordered_json fields) {
  std::lock_guard lock(mutex_);
  if (!file_) return;
  nlohmann::ordered_json line;
  line["frame"] = frame_;
  line["time"] = time_;
  line["event"] = event;
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  ShortenFloats(line);
  // Invalid UTF-8 in a text is replaced; the default handler would throw.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), file_);
  // Flushed line by line, so a crash does not lose events already emitted.
  std::fflush(file_);
}

}  // namespace eng

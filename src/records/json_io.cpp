// The file side of the records: parsing with the format's rules, typed member checks, and the
// whole-file replacement on writing.
#include "records/json_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "records/atomic_file.h"
#include "records/json_format.h"

std::string read_whole_file(const std::filesystem::path& path, size_t max_bytes) {
  // Non-blocking, so that a FIFO or a device standing at the name can't hold the game up; only a
  // regular file of sensible size is read at all.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw JsonIoError("cannot open " + path.string() + ": " + std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw JsonIoError("cannot read " + path.string());
  if (!S_ISREG(info.st_mode)) throw JsonIoError(path.string() + " is not a regular file");
  if (info.st_size > static_cast<off_t>(max_bytes))
    throw JsonIoError(path.string() + " is larger than any file the game writes");
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw JsonIoError("cannot read " + path.string() + ": " + std::strerror(errno));
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
    // The file may be growing while it is read.
    if (text.size() > max_bytes)
      throw JsonIoError(path.string() + " is larger than any file the game writes");
  }
  return text;
}

namespace {
bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

void for_each_json_array_element(std::string_view text,
                                 const std::function<void(const JsonArrayElement&)>& visit) {
  size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  const auto skip_space = [&] {
    while (at < text.size() && is_json_space(text[at])) ++at;
  };
  skip_space();
  if (at == text.size() || text[at] != '[') throw JsonIoError("the top level is not an array");
  ++at;
  skip_space();
  bool is_closed = at < text.size() && text[at] == ']';
  if (is_closed) ++at;
  while (!is_closed) {
    // One element: up to the comma or the closing bracket that stands outside every string and
    // every bracket the element opened. The depth is a count, never a recursion.
    const size_t start = at;
    int depth = 0;
    int deepest = 0;
    for (;; ++at) {
      if (at >= text.size()) throw JsonIoError("the array is not closed");
      const char c = text[at];
      if (c == '"') {
        for (++at; at < text.size() && text[at] != '"'; ++at)
          if (text[at] == '\\') ++at;  // the escaped character can't end the string
        if (at >= text.size()) throw JsonIoError("a string is not closed");
      } else if (c == '[' || c == '{') {
        deepest = std::max(deepest, ++depth);
      } else if (c == ']' && depth == 0) {
        break;
      } else if (c == ']' || c == '}') {
        // A stray closing brace belongs to the damaged element it stands in.
        if (depth > 0) --depth;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    std::string_view element = text.substr(start, at - start);
    while (!element.empty() && is_json_space(element.front())) element.remove_prefix(1);
    while (!element.empty() && is_json_space(element.back())) element.remove_suffix(1);
    is_closed = text[at] == ']';
    ++at;
    visit({element, deepest > MAX_RECORD_NESTING});
  }
  skip_space();
  if (at != text.size()) throw JsonIoError("text after the array");
}

std::optional<nlohmann::json> parse_json_object(std::string_view text) {
  // Most of what is no object shows at its first character; the JSON reader need not be asked.
  if (text.empty() || text.front() != '{') return std::nullopt;
  nlohmann::json object =
      nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (object.is_discarded() || !object.is_object()) return std::nullopt;
  return object;
}

void write_json_file(const nlohmann::ordered_json& value, const std::filesystem::path& path) {
  try {
    replace_file_atomically(path, format_json(value));
  } catch (const std::exception& e) {
    throw JsonIoError(e.what());
  }
}

namespace {
[[noreturn]] void throw_wrong_type(const char* field) {
  throw JsonIoError(std::string("member ") + field + " has the wrong type");
}
}  // namespace

bool json_to_flag(const nlohmann::json& value, const char* field) {
  if (!value.is_boolean()) throw_wrong_type(field);
  return value.get<bool>();
}

int json_to_integer(const nlohmann::json& value, const char* field) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) throw_wrong_type(field);
    return static_cast<int>(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) throw_wrong_type(field);
    return static_cast<int>(v);
  }
  throw_wrong_type(field);
}

double json_to_real(const nlohmann::json& value, const char* field) {
  if (!value.is_number()) throw_wrong_type(field);
  const double v = value.get<double>();
  // A literal too large for a double parses as infinity; it could never be written back.
  if (!std::isfinite(v)) throw_wrong_type(field);
  return v;
}

std::string json_to_text(const nlohmann::json& value, const char* field) {
  if (!value.is_string()) throw_wrong_type(field);
  return value.get<std::string>();
}

int json_key_to_integer(const std::string& key) {
  const size_t sign = !key.empty() && (key[0] == '+' || key[0] == '-') ? 1 : 0;
  bool is_decimal = key.size() > sign;
  for (size_t i = sign; i < key.size(); ++i) is_decimal = is_decimal && key[i] >= '0' && key[i] <= '9';
  int result = 0;
  // from_chars reads a minus but not a plus.
  const char* first = key.data() + (key[0] == '+' ? 1 : 0);
  if (is_decimal) {
    const auto [end, ec] = std::from_chars(first, key.data() + key.size(), result);
    is_decimal = ec == std::errc() && end == key.data() + key.size();
  }
  if (!is_decimal) throw JsonIoError("key " + key + " is not a decimal integer");
  return result;
}

void throw_missing_field(const char* field) { throw JsonIoError(std::string("missing member ") + field); }

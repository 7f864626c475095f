// Reading and writing a whole sequence of records as a JSON array of objects, one object per
// record. Each kind of record supplies its own conversion next to its definition:
//   Record record_from_json(const nlohmann::json& object, std::type_identity<Record>);
//   nlohmann::ordered_json record_to_json(const Record& record);
// A file that is not one JSON array can't be read at all, and that is thrown as JsonIoError. In an
// array, each element is a record of its own: one the game can't use (damaged, of the wrong kind,
// or not JSON at all) costs only itself, and the read says how many were left out.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct JsonIoError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One top-level element of an array, as it stands in the file's text.
struct JsonArrayElement {
  std::string_view text;  // without the whitespace around it; empty between two commas
  bool is_too_deep;       // nested deeper than any record; its text is not to be parsed
};
// A record is an object holding an object of arrays: anything nested far deeper is no record,
// and parsing it would only cost time and memory.
inline constexpr int MAX_RECORD_NESTING = 16;
// Hands each element of the one JSON array the text must be (whitespace and a UTF-8 byte order
// mark around it allowed) to `visit`, in order. Elements are found by scanning strings and
// brackets only, so that one the JSON reader would refuse (a NaN, a bare word, a missing colon)
// is still found as one element. Throws JsonIoError when the text is not a single array, possibly
// after some elements were visited. Time grows with the text's length alone, and nothing is kept.
void for_each_json_array_element(std::string_view text,
                                 const std::function<void(const JsonArrayElement&)>& visit);
// One element's text as a JSON object; nothing when it is not valid JSON or no object. No
// exception: a file of a hundred thousand such elements is read in a blink all the same.
std::optional<nlohmann::json> parse_json_object(std::string_view text);
// Ten saves with every number at its longest take about 20 B; a record file a hundred times
// larger than anything the game writes is not one of ours, and reading it whole could exhaust
// memory.
inline constexpr size_t MAX_RECORD_FILE_BYTES = 1024 * 1024;

// The whole file as bytes. Only a regular file of at most max_bytes is read; anything else
// (missing, a folder, a FIFO, too large, unreadable) throws JsonIoError.
std::string read_whole_file(const std::filesystem::path& path, size_t max_bytes = MAX_RECORD_FILE_BYTES);
// Replaces the file with the value in the save files' layout; the old file survives a failure.
void write_json_file(const nlohmann::ordered_json& value, const std::filesystem::path& path);

// Typed reads of a member's value. A value whose JSON type does not fit the field makes the record
// damaged: the game never writes one, and guessing would load a game the player never saved.
bool json_to_flag(const nlohmann::json& value, const char* field);
int json_to_integer(const nlohmann::json& value, const char* field);
double json_to_real(const nlohmann::json& value, const char* field);  // a JSON integer is a real too
std::string json_to_text(const nlohmann::json& value, const char* field);
// A decimal integer written as an object key ("3", "-1"); nothing else, no spaces.
int json_key_to_integer(const std::string& key);
[[noreturn]] void throw_missing_field(const char* field);

// What a file's array held: every record the game can use, in file order, and how many elements
// were left out because they could not be used.
template <class Record>
struct RecordsRead {
  std::vector<Record> records;
  size_t dropped = 0;
};

template <class Record>
RecordsRead<Record> read_records_from_text(std::string_view text) {
  RecordsRead<Record> read;
  for_each_json_array_element(text, [&read](const JsonArrayElement& element) {
    std::optional<nlohmann::json> object;
    if (!element.is_too_deep) object = parse_json_object(element.text);
    if (!object) {
      ++read.dropped;
      return;
    }
    try {
      read.records.push_back(record_from_json(*object, std::type_identity<Record>{}));
    } catch (const JsonIoError&) {
      ++read.dropped;
    } catch (const nlohmann::json::exception&) {
      ++read.dropped;
    }
  });
  return read;
}

// The records that can be used; JsonIoError only when the text is not one array.
template <class Record>
std::vector<Record> records_from_text(std::string_view text) {
  return read_records_from_text<Record>(text).records;
}

template <class Record>
std::vector<Record> read_records(const std::filesystem::path& path) {
  return records_from_text<Record>(read_whole_file(path));
}

template <class Record>
nlohmann::ordered_json records_to_json(const std::vector<std::shared_ptr<Record>>& records) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const auto& record : records) {
    if (!record) throw JsonIoError("no record to write");
    array.push_back(record_to_json(*record));
  }
  return array;
}

template <class Record>
void write_records(const std::vector<std::shared_ptr<Record>>& records, const std::filesystem::path& path) {
  write_json_file(records_to_json(records), path);
}

// Reading and writing a whole sequence of records as a JSON array of objects, one object per
// record. Each kind of record supplies its own conversion next to its definition:
//   Record record_from_json(const nlohmann::json& object, std::type_identity<Record>);
//   nlohmann::ordered_json record_to_json(const Record& record);
// Every failure is thrown as JsonIoError; a read never yields part of a file.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

struct JsonIoError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The top level of a file's text, checked to be an array whose every element is an object.
nlohmann::json parse_json_array(const std::string& text);
// Ten saves with every number at its longest take about 20 B; a record file a hundred times
// larger than anything the game writes is not one of ours, and reading it whole could exhaust
// memory.
inline constexpr size_t MAX_RECORD_FILE_BYTES = 1024 * 1024;

// The whole file as bytes. Only a regular file of at most max_bytes is read; anything else
// (missing, a folder, a FIFO, too large, unreadable) throws JsonIoError.
std::string read_whole_file(const std::filesystem::path& path, size_t max_bytes = MAX_RECORD_FILE_BYTES);
// Replaces the file with the value in the save files' layout; the old file survives a failure.
void write_json_file(const nlohmann::ordered_json& value, const std::filesystem::path& path);

// Typed reads of a member's value. A value whose JSON type does not fit the field makes the file
// damaged: the game never writes one, and guessing would load a game the player never saved.
bool json_to_flag(const nlohmann::json& value, const char* field);
int json_to_integer(const nlohmann::json& value, const char* field);
double json_to_real(const nlohmann::json& value, const char* field);  // a JSON integer is a real too
std::string json_to_text(const nlohmann::json& value, const char* field);
// A decimal integer written as an object key ("3", "-1"); nothing else, no spaces.
int json_key_to_integer(const std::string& key);
[[noreturn]] void throw_unknown_member(const std::string& name);
[[noreturn]] void throw_missing_field(const char* field);

template <class Record>
std::vector<Record> records_from_text(const std::string& text) {
  const nlohmann::json array = parse_json_array(text);
  std::vector<Record> records;
  records.reserve(array.size());
  for (const auto& object : array) records.push_back(record_from_json(object, std::type_identity<Record>{}));
  return records;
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

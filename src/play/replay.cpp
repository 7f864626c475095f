// The replay's file form: writing it frame by frame, and strict reading of the byte layout frame
// by frame.
//
// Layout (little-endian): "ORVNRPLY", u32 format version, u16 length + game version bytes, the
// set-up, u32 frame count, the frames, the outcome, u32 CRC-32 of everything before it.
// The set-up: i32 stage, u8 hard mode, i32 balls, i32 paddle effect and i32 speed effect (-1, 0
// or +1 each), u64 seed, the settings, f64 orbit, elevation and radius of the camera, f64 x and y
// of the pointer. A frame: f64 dt, u8 flags (1 pointer, 2 recentred x, 4 recentred y, 8 settings,
// 16 commands), then f64 x, f64 y when there is a pointer, the settings when flagged, and u8
// count + u8 commands when flagged. Settings: i32 horizontal, i32 vertical, i32 colour, f64
// transparency. The outcome: u8 end, f64 time, i32 blocks, i32 balls.
#include "play/replay.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "play/constants.h"
#include "play/helper.h"

namespace {

// The eight bytes every replay opens with; the constructor compares them first, and
// recorded_game_version uses them to tell a replay from other bytes.
constexpr char MAGIC[8] = {'O', 'R', 'V', 'N', 'R', 'P', 'L', 'Y'};
// Bits of a frame's flags byte; each says whether a part follows the frame's time.
constexpr uint8_t HAS_POINTER = 1, RECENTRED_X = 2, RECENTRED_Y = 4, HAS_SETTINGS = 8, HAS_COMMANDS = 16;
// The reader rejects a frame with any bit outside this mask, so every new flag needs a reading
// rule in Bytes::frame as well.
constexpr uint8_t KNOWN_FLAGS = HAS_POINTER | RECENTRED_X | RECENTRED_Y | HAS_SETTINGS | HAS_COMMANDS;
// Longer game versions are cut to this many bytes when written, and a stored length above it is
// rejected when read.
constexpr size_t MAX_VERSION_BYTES = 64;
// The smallest frame (a time and its flags) and the largest (pointer, settings and every command).
constexpr size_t MIN_FRAME_BYTES = 9;
// The frame's time (8), flags (1), pointer (16), settings (three i32 and an f64, 20), the command
// count (1) and one byte per command: 62 bytes with 16 commands.
constexpr size_t MAX_FRAME_BYTES = 8 + 1 + 16 + 20 + 1 + MAX_COMMANDS_PER_FRAME;
// The end byte, the time, the blocks and the balls: 17 bytes.
constexpr size_t OUTCOME_BYTES = 1 + 8 + 4 + 4;
constexpr size_t CHECKSUM_BYTES = 4;

// Appends values to a caller's string in the file's little-endian layout. Nothing is checked and
// no write can fail.
class Writer {
 public:
  explicit Writer(std::string& out) : _out(out) {}
  void bytes(const void* data, size_t size) { _out.append(static_cast<const char*>(data), size); }
  void u8(uint8_t v) { _out.push_back(static_cast<char>(v)); }
  void u16(uint16_t v) { little(v); }
  void u32(uint32_t v) { little(v); }
  void u64(uint64_t v) { little(v); }
  // Goes through unsigned, so a negative value keeps its two's-complement bits: -1 is written as
  // four 0xFF bytes.
  void i32(int32_t v) { little(static_cast<uint32_t>(v)); }
  // The double's bit pattern is stored unchanged, so the reader gets back the exact value.
  void f64(double v) { little(std::bit_cast<uint64_t>(v)); }

 private:
  template <class T>
  void little(T v) {
    // Lowest byte first: a u16 of 0x1234 is appended as 0x34 then 0x12, whatever the machine's
    // byte order.
    for (size_t i = 0; i < sizeof(T); ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::string& _out;
};

// Each effect is written as -1, 0 or +1. The *_from_number functions map back by sign alone, and
// the reader checks the range -1..1 before calling them.
int effect_number(PaddleEffect effect) {
  return effect == PaddleEffect::EXPANDING ? 1 : effect == PaddleEffect::SHRINKING ? -1 : 0;
}
int effect_number(SpeedEffect effect) {
  return effect == SpeedEffect::ACCELERATING ? 1 : effect == SpeedEffect::DECELERATING ? -1 : 0;
}
PaddleEffect paddle_effect_from_number(int number) {
  return number > 0 ? PaddleEffect::EXPANDING : number < 0 ? PaddleEffect::SHRINKING : PaddleEffect::NONE;
}
SpeedEffect speed_effect_from_number(int number) {
  return number > 0 ? SpeedEffect::ACCELERATING : number < 0 ? SpeedEffect::DECELERATING : SpeedEffect::NONE;
}

// The order and widths must match Bytes::settings: three i32 and then an f64, 20 bytes.
void write_settings(Writer& w, const PlaySettings& s) {
  w.i32(s.horizontal_mouse_sensitivity);
  w.i32(s.vertical_mouse_sensitivity);
  w.i32(s.paddle_color);
  w.f64(s.paddle_transparency);
}

// Writes everything up to the frame count, in the order the reader's constructor reads it back.
void write_header(std::string& out, const std::string& game_version, const ReplaySetup& setup) {
  Writer w(out);
  w.bytes(MAGIC, sizeof MAGIC);
  w.u32(REPLAY_FORMAT_VERSION);
  // Cutting to the reader's limit keeps the u16 length at 64 or less.
  const std::string version = game_version.substr(0, MAX_VERSION_BYTES);
  w.u16(static_cast<uint16_t>(version.size()));
  w.bytes(version.data(), version.size());

  const StageSetUp& s = setup.stage;
  w.i32(s.stage);
  w.u8(s.is_hard_mode ? 1 : 0);
  w.i32(s.balls_left);
  w.i32(effect_number(s.paddle_effect));
  w.i32(effect_number(s.speed_effect));
  w.u64(s.seed);
  write_settings(w, s.settings);
  // Orbit, elevation and radius, in that order.
  for (double v : setup.camera) w.f64(v);
  w.f64(s.pointer.x);
  w.f64(s.pointer.y);
}

// Only the parts its flags announce follow the time, so a frame with no pointer, settings or
// commands takes 9 bytes.
void write_frame(std::string& out, const PlayInput& f) {
  Writer w(out);
  w.f64(f.dt);
  // Commands past MAX_COMMANDS_PER_FRAME are dropped. This keeps the count in one byte and every
  // frame within MAX_FRAME_BYTES.
  const size_t commands = std::min(f.commands.size(), MAX_COMMANDS_PER_FRAME);
  uint8_t flags = 0;
  if (f.has_pointer) flags |= HAS_POINTER;
  if (f.recentred_x) flags |= RECENTRED_X;
  if (f.recentred_y) flags |= RECENTRED_Y;
  if (f.settings) flags |= HAS_SETTINGS;
  // The flag is set only when at least one command follows, and so the reader refuses a count of
  // zero.
  if (commands > 0) flags |= HAS_COMMANDS;
  w.u8(flags);
  if (f.has_pointer) {
    w.f64(f.pointer.x);
    w.f64(f.pointer.y);
  }
  if (f.settings) write_settings(w, *f.settings);
  if (commands > 0) {
    w.u8(static_cast<uint8_t>(commands));
    for (size_t i = 0; i < commands; ++i) w.u8(static_cast<uint8_t>(f.commands[i]));
  }
}

// Built once, on the first call. Entry n is byte n after eight shift-and-xor steps, so
// replay_checksum_update can process a whole byte with one lookup.
const uint32_t* crc_table() {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table.data();
}

// The isfinite test is needed because every comparison with NaN is false, so a NaN would otherwise
// pass the range test. Both ends of the range are allowed.
double real_in(double value, double low, double high, const char* what) {
  if (!std::isfinite(value) || value < low || value > high)
    throw ReplayError(std::string("its ") + what + " is out of range");
  return value;
}

// Both ends are allowed. The message names the value, and the constructor's handler adds the
// source's name in front.
int int_in(int32_t value, int low, int high, const char* what) {
  if (value < low || value > high) throw ReplayError(std::string("its ") + what + " is out of range");
  return value;
}

// ---- sources ------------------------------------------------------------------------------------

class MemorySource : public ReplaySource {
 public:
  // Serves a string's bytes to the reader. A read returns fewer bytes than asked only at the end,
  // and 0 once they are used up, which Bytes reports as "it ends too early".
  explicit MemorySource(std::string bytes) : _bytes(std::move(bytes)) {}
  void rewind() override { _at = 0; }
  size_t read(char* out, size_t size) override {
    const size_t n = std::min(size, _bytes.size() - _at);
    std::memcpy(out, _bytes.data() + _at, n);
    _at += n;
    return n;
  }
  uint64_t size() const override { return _bytes.size(); }

 private:
  std::string _bytes;
  size_t _at = 0;
};

}  // namespace

// ---- reading ------------------------------------------------------------------------------------

// The bytes of a source up to a set end, read through a small buffer, each value checked as it is
// read.
class ReplayReader::Bytes {
 public:
  // Rewinds when it is built, so every Bytes reads from offset 0. `end` is the body's length,
  // which keeps the checksum bytes out of every read.
  Bytes(ReplaySource& source, uint64_t end) : _source(source), _end(end) { _source.rewind(); }

  // Refills the buffer as often as it needs to. A request reaching past `end` throws ReplayError
  // from fill rather than returning short.
  void bytes(void* out, size_t size) {
    auto* to = static_cast<char*>(out);
    while (size > 0) {
      if (_next == _filled) fill();
      const size_t n = std::min(size, _filled - _next);
      std::memcpy(to, _buffer + _next, n);
      _next += n;
      to += n;
      size -= n;
    }
  }
  uint8_t u8() {
    uint8_t v = 0;
    bytes(&v, 1);
    return v;
  }
  uint16_t u16() { return little<uint16_t>(); }
  uint32_t u32() { return little<uint32_t>(); }
  uint64_t u64() { return little<uint64_t>(); }
  int32_t i32() { return static_cast<int32_t>(little<uint32_t>()); }
  double f64() { return std::bit_cast<double>(little<uint64_t>()); }
  // Unread bytes before `end`: those not yet taken from the source plus those still waiting in the
  // buffer.
  uint64_t left() const { return _end - _read + (_filled - _next); }

  // Reads the 20 bytes that write_settings writes, rejecting any value outside the game's ranges.
  PlaySettings settings() {
    using namespace constants;
    PlaySettings s;
    s.horizontal_mouse_sensitivity = int_in(i32(), MIN_HORIZONTAL_MOUSE_SENSITIVITY,
                                            MAX_HORIZONTAL_MOUSE_SENSITIVITY, "horizontal sensitivity");
    s.vertical_mouse_sensitivity =
        int_in(i32(), MIN_VERTICAL_MOUSE_SENSITIVITY, MAX_VERTICAL_MOUSE_SENSITIVITY, "vertical sensitivity");
    s.paddle_color = int_in(i32(), 0, MAX_PADDLE_COLOR, "paddle colour");
    s.paddle_transparency =
        real_in(f64(), MIN_PADDLE_TRANSPARENCY, MAX_PADDLE_TRANSPARENCY, "paddle transparency");
    return s;
  }

  // Resets every optional part first, because next reuses one PlayInput from frame to frame. Any
  // flag bit, count or command byte outside what the format allows is rejected.
  void frame(PlayInput& f) {
    f.dt = real_in(f64(), 0.0, MAX_FRAME_SECONDS, "frame time");
    const uint8_t flags = u8();
    if ((flags & ~KNOWN_FLAGS) != 0) throw ReplayError("a frame is not readable");
    f.has_pointer = (flags & HAS_POINTER) != 0;
    f.recentred_x = (flags & RECENTRED_X) != 0;
    f.recentred_y = (flags & RECENTRED_Y) != 0;
    // Zeroed so that a frame without a pointer doesn't keep the previous frame's pointer.
    f.pointer = engine::Vec2(0.0);
    if (f.has_pointer) {
      f.pointer.x = real_in(f64(), -MAX_POINTER, MAX_POINTER, "pointer");
      f.pointer.y = real_in(f64(), -MAX_POINTER, MAX_POINTER, "pointer");
    } else if (f.recentred_x || f.recentred_y) {
      throw ReplayError("a frame is not readable");
    }
    f.settings.reset();
    if ((flags & HAS_SETTINGS) != 0) f.settings = settings();
    f.commands.clear();
    if ((flags & HAS_COMMANDS) != 0) {
      const uint8_t n = u8();
      // A count of zero, or one above the per-frame maximum, is refused.
      if (n == 0 || n > MAX_COMMANDS_PER_FRAME) throw ReplayError("a frame is not readable");
      for (uint8_t i = 0; i < n; ++i) {
        const uint8_t c = u8();
        // Only the two known commands are accepted, so no byte becomes a PlayCommand value without
        // a meaning.
        if (c != static_cast<uint8_t>(PlayCommand::LAUNCH) && c != static_cast<uint8_t>(PlayCommand::PAUSE))
          throw ReplayError("a frame is not readable");
        f.commands.push_back(static_cast<PlayCommand>(c));
      }
    }
  }

 private:
  // Fetches the next chunk: at most the buffer's size, and never past `end`. Having reached `end`,
  // or a source that returns nothing, both mean the data is shorter than its values need.
  void fill() {
    if (_read >= _end) throw ReplayError("it ends too early");
    const size_t n = static_cast<size_t>(std::min<uint64_t>(sizeof _buffer, _end - _read));
    const size_t got = _source.read(_buffer, n);
    if (got == 0) throw ReplayError("it ends too early");
    _read += got;
    _next = 0;
    _filled = got;
  }
  template <class T>
  T little() {
    unsigned char raw[sizeof(T)];
    bytes(raw, sizeof raw);
    T v = 0;
    // Assembles the value lowest byte first, the inverse of Writer::little.
    for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(raw[i]) << (8 * i);
    return v;
  }

  ReplaySource& _source;
  uint64_t _end;
  uint64_t _read = 0;  // bytes taken from the source so far
  // 64 KiB; the reader creates each Bytes with make_unique, so this buffer is on the heap.
  char _buffer[65536];
  size_t _next = 0, _filled = 0;
};

// The register is inverted on the way in and on the way out, so calls chain: an update on `a` from
// 0, then on `b` from that result, gives the checksum of `a` followed by `b`.
uint32_t replay_checksum_update(uint32_t crc, const void* data, size_t size) {
  const uint32_t* table = crc_table();
  const auto* p = static_cast<const uint8_t*>(data);
  uint32_t c = crc ^ 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ p[i]) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Starting from 0 gives the plain CRC-32 of a single run.
uint32_t replay_checksum(const void* data, size_t size) { return replay_checksum_update(0, data, size); }

namespace {

// The checksum over all but the last four bytes, and those four bytes, in one pass.
bool checksum_matches(ReplaySource& source) {
  // Streams the body through a fixed buffer, so memory does not grow with the file. A source that
  // runs dry before `body` bytes counts as a mismatch.
  source.rewind();
  // The constructor checks that the size is at least 16 before calling, so this subtraction does
  // not wrap.
  const uint64_t body = source.size() - CHECKSUM_BYTES;
  uint32_t crc = 0;
  uint64_t done = 0;
  char buffer[65536];
  while (done < body) {
    const size_t n = source.read(buffer, static_cast<size_t>(std::min<uint64_t>(sizeof buffer, body - done)));
    if (n == 0) return false;
    crc = replay_checksum_update(crc, buffer, n);
    done += n;
  }
  unsigned char stored[CHECKSUM_BYTES];
  if (source.read(reinterpret_cast<char*>(stored), sizeof stored) != sizeof stored) return false;
  uint32_t value = 0;
  // The stored checksum is little-endian, as Writer::u32 wrote it.
  for (size_t i = 0; i < CHECKSUM_BYTES; ++i) value |= static_cast<uint32_t>(stored[i]) << (8 * i);
  return value == crc;
}

}  // namespace

// Opening reads the source from its start several times: for the magic, for the checksum over the
// body, and for a full parse that checks every value. A last pass leaves a fresh Bytes at the
// first frame for next.
ReplayReader::ReplayReader(std::unique_ptr<ReplaySource> source, const std::string& this_version)
    : _source(std::move(source)) {
  using namespace constants;
  const std::string name = _source->name();
  try {
    char magic[sizeof MAGIC] = {};
    _source->rewind();
    if (_source->size() < sizeof MAGIC || _source->read(magic, sizeof magic) != sizeof magic ||
        std::memcmp(magic, MAGIC, sizeof MAGIC) != 0)
      throw ReplayError("it is not an Orvanel replay");
    // The magic, the format number and the checksum take 16 bytes: the least that can reach the
    // checksum test.
    if (_source->size() < sizeof MAGIC + 4 + CHECKSUM_BYTES) throw ReplayError("it ends too early");
    // The checksum first: a damaged file is reported as damaged, whatever byte was hit.
    if (!checksum_matches(*_source)) throw ReplayError("it is damaged (its checksum does not match)");

    const uint64_t body = _source->size() - CHECKSUM_BYTES;
    _bytes = std::make_unique<Bytes>(*_source, body);
    Bytes& r = *_bytes;
    // The magic is read again because this Bytes starts at offset 0.
    r.bytes(magic, sizeof magic);
    const uint32_t format = r.u32();
    if (format != REPLAY_FORMAT_VERSION)
      throw ReplayError("it is in replay format " + std::to_string(format) +
                        ", which this version does not read");
    const uint16_t version_size = r.u16();
    if (version_size == 0 || version_size > MAX_VERSION_BYTES)
      throw ReplayError("its game version is not readable");
    _version.resize(version_size);
    r.bytes(_version.data(), version_size);
    // Only digits and dots are accepted, which keeps the version that the next message quotes to
    // plain text.
    for (char c : _version)
      if (!(c == '.' || (c >= '0' && c <= '9'))) throw ReplayError("its game version is not readable");
    // A replay plays only in the exact game version that recorded it.
    if (_version != this_version)
      throw ReplayError("it was recorded by Orvanel " + _version + ", and this is " + this_version +
                        "; play it with that version");

    StageSetUp& s = _setup.stage;
    s.stage = int_in(r.i32(), 1, STAGE_COUNT, "stage");
    const uint8_t hard = r.u8();
    // Only 0 and 1 are accepted, so each mode has exactly one byte.
    if (hard > 1) throw ReplayError("its mode is out of range");
    s.is_hard_mode = hard == 1;
    s.balls_left = int_in(r.i32(), 0, MAX_BALLS_LEFT, "number of balls");
    s.paddle_effect = paddle_effect_from_number(int_in(r.i32(), -1, 1, "paddle effect"));
    s.speed_effect = speed_effect_from_number(int_in(r.i32(), -1, 1, "speed effect"));
    // The seed is taken as it stands: every 64-bit value is a valid seed.
    s.seed = r.u64();
    s.settings = r.settings();
    _setup.camera[0] = real_in(r.f64(), 0.0, 360.0, "camera orbit");
    _setup.camera[1] = real_in(r.f64(), -90.0, 90.0, "camera elevation");
    _setup.camera[2] = real_in(r.f64(), -MAX_ORBIT_RADIUS, MAX_ORBIT_RADIUS, "camera radius");
    s.pointer.x = real_in(r.f64(), -MAX_POINTER, MAX_POINTER, "pointer");
    s.pointer.y = real_in(r.f64(), -MAX_POINTER, MAX_POINTER, "pointer");

    // Every frame takes at least MIN_FRAME_BYTES: a count beyond what is left is a lie. The
    // frames are read and checked here, one at a time, and let go.
    const uint32_t count = r.u32();
    // Each frame needs at least 9 bytes: with 100 bytes left, at most 11 frames fit. A larger
    // count is refused before any frame is read.
    if (count > r.left() / MIN_FRAME_BYTES) throw ReplayError("it ends too early");
    _frame_count = count;
    // The first frame's offset from the start of the file, which equals the bytes consumed so far.
    const uint64_t frames_start = body - r.left();
    PlayInput frame;
    // Each frame is checked and then overwritten by the next, so memory holds one frame.
    for (uint32_t i = 0; i < count; ++i) r.frame(frame);

    const uint8_t end = r.u8();
    // CUT is the last ReplayEnd value, so any larger byte names no outcome.
    if (end > static_cast<uint8_t>(ReplayEnd::CUT)) throw ReplayError("its outcome is not readable");
    _outcome.end = static_cast<ReplayEnd>(end);
    _outcome.clear_time = real_in(r.f64(), 0.0, MAX_CLEAR_TIME, "time");
    _outcome.blocks_left = int_in(r.i32(), 0, 1'000'000, "number of blocks");
    // Unlike in the set-up, -1 is allowed here, because a lost game ends with its balls below
    // zero.
    _outcome.balls_left = int_in(r.i32(), -1, MAX_BALLS_LEFT, "number of balls");
    // The frame count, the frames and the outcome must account for every byte of the body.
    if (r.left() != 0) throw ReplayError("it has bytes after its end");

    // Ready to play: the reader stands at the first frame.
    _bytes = std::make_unique<Bytes>(*_source, body);
    // Bytes moves forward only by reading, so it is brought to frames_start by reading through a
    // small stack buffer.
    char skip[256];
    for (uint64_t left = frames_start; left > 0;) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(sizeof skip, left));
      _bytes->bytes(skip, n);
      left -= n;
    }
  } catch (const ReplayError& e) {
    // Puts the source's name in front when it has one, as "name: it ends too early".
    throw ReplayError(name.empty() ? std::string(e.what()) : name + ": " + e.what());
  }
}

// Defined here, after Bytes is complete, because destroying a unique_ptr<Bytes> needs the full
// type.
ReplayReader::ReplayReader(ReplayReader&&) noexcept = default;
ReplayReader& ReplayReader::operator=(ReplayReader&&) noexcept = default;
ReplayReader::~ReplayReader() = default;

// Goes on from where the last read stopped. Every value was checked at opening, so an error here
// means the source's bytes differ from those checked. After frame_count frames it returns false
// without reading.
bool ReplayReader::next(PlayInput& frame) {
  if (_frames_read >= _frame_count) return false;
  try {
    _bytes->frame(frame);
  } catch (const ReplayError& e) {
    const std::string name = _source->name();
    throw ReplayError((name.empty() ? std::string() : name + ": ") + "it changed while it was played back (" +
                      e.what() + ")");
  }
  // Counted only after a whole frame is read, so a throw leaves frames_read at the last good
  // frame.
  ++_frames_read;
  return true;
}

ReplayReader open_replay_bytes(std::string bytes, const std::string& this_version) {
  // The bytes are moved into the source, and the reader owns that source.
  return ReplayReader(std::make_unique<MemorySource>(std::move(bytes)), this_version);
}

// ---- writing ------------------------------------------------------------------------------------

ReplayRecorder::ReplayRecorder(const std::string& game_version, const ReplaySetup& setup, size_t max_bytes)
    : _max_bytes(max_bytes) {
  // The header goes in at once, so it is in place however few frames follow.
  write_header(_bytes, game_version, setup);
  // Remembers where the frame count sits; a zero holds the place until finish knows the count.
  _count_at = _bytes.size();
  Writer(_bytes).u32(0);
}

bool ReplayRecorder::has_room() const {
  // Leaves room for the largest frame plus the outcome and checksum, 83 bytes past the current
  // size. So once add has accepted a frame, the finished file still fits in max_bytes, and the
  // count fits its u32.
  return _frames < UINT32_MAX &&
         _bytes.size() + MAX_FRAME_BYTES + OUTCOME_BYTES + CHECKSUM_BYTES <= _max_bytes;
}

void ReplayRecorder::add(const PlayInput& frame) {
  // Frames past the limit are dropped without a word; has_room tells callers that recording has
  // stopped.
  if (!has_room()) return;
  write_frame(_bytes, frame);
  ++_frames;
}

std::string ReplayRecorder::finish(const ReplayOutcome& outcome) {
  // Writes the count into its place, lowest byte first, before the checksum is computed over it.
  for (size_t i = 0; i < 4; ++i) _bytes[_count_at + i] = static_cast<char>((_frames >> (8 * i)) & 0xFFu);
  Writer w(_bytes);
  w.u8(static_cast<uint8_t>(outcome.end));
  w.f64(outcome.clear_time);
  w.i32(outcome.blocks_left);
  w.i32(outcome.balls_left);
  // The checksum covers every byte before it, from the magic to the outcome.
  w.u32(replay_checksum(_bytes.data(), _bytes.size()));
  _frames = 0;
  // The bytes are moved out and the count is reset: the recorder is spent.
  return std::move(_bytes);
}

std::string encode_replay(const Replay& replay) {
  // With no byte limit, only the UINT32_MAX frame cap can stop add.
  ReplayRecorder recorder(replay.game_version, replay.setup, SIZE_MAX);
  for (const PlayInput& frame : replay.frames) recorder.add(frame);
  return recorder.finish(replay.outcome);
}

Replay decode_replay(const std::string& bytes, const std::string& this_version) {
  ReplayReader reader = open_replay_bytes(bytes, this_version);
  Replay replay;
  replay.game_version = reader.game_version();
  replay.setup = reader.setup();
  replay.outcome = reader.outcome();
  replay.frames.resize(reader.frame_count());
  // Each call to next fills one frame that was allocated in advance; the count was checked at
  // opening.
  for (PlayInput& frame : replay.frames) reader.next(frame);
  return replay;
}

std::string recorded_game_version(const std::string& bytes) {
  // The magic (8 bytes) and the format number (4) put the length at offset 12, a little-endian u16
  // in bytes 12 and 13.
  const size_t at = sizeof MAGIC + 4;  // after the magic and the format number
  if (bytes.size() < at + 2 || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) return {};
  const size_t size =
      static_cast<uint8_t>(bytes[at]) | (static_cast<size_t>(static_cast<uint8_t>(bytes[at + 1])) << 8);
  // Only the magic and the length are checked; nothing else in the file is read.
  if (size > MAX_VERSION_BYTES || bytes.size() < at + 2 + size) return {};
  return bytes.substr(at + 2, size);
}

std::string describe_outcome(const ReplayOutcome& outcome) {
  // Any end not matched here is LEFT, described as "left before the end".
  const char* end = outcome.end == ReplayEnd::CLEARED ? "cleared"
                    : outcome.end == ReplayEnd::LOST  ? "lost (game over)"
                    : outcome.end == ReplayEnd::CUT
                        ? "ends early, where the recording reached its length limit,"
                        : "left before the end";
  // Balls below zero mark a lost game, and they are shown as 0.
  return std::string(end) + " at " + timespan_to_string(outcome.clear_time) + ", " +
         std::to_string(outcome.blocks_left) + " blocks left, " +
         std::to_string(std::max(0, outcome.balls_left)) + " balls left";
}

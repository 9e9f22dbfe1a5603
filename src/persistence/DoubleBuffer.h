#pragma once

#include "core/threads/Steps.h"
#include "persistence/ByteConverter.h"

#include <filesystem>
#include <functional>

// A save file is written to "<path>.bak", flushed and renamed over the old one, so that one whole
// copy exists at every moment. Any thread; writes are taken one at a time.
namespace Quorvale::Utils {

// Decodes a file's content; throws DamagedSaveError when it cannot. It may be called a second
// time, for the side file, and must then start afresh. It may not write a save file itself.
using SaveDecoder = std::function<void(SaveView content)>;
// The same in steps; `content` lasts until its last.
using SteppedDecoder = std::function<Steps(SaveView content)>;

// Throws SaveError and leaves the old file whole when the write fails.
void DoubleBufferSerialization(const std::filesystem::path& path, SaveView content, bool compress = false);

// The file or its side file.
bool SaveExists(const std::filesystem::path& path);

// Decodes the file, or its side file when the file is missing or damaged. False when neither exists.
// Throws DamagedSaveError when no copy decodes, SaveError when one cannot be read.
bool DoubleBufferDeserialization(const std::filesystem::path& path, const SaveDecoder& decode);
bool DoubleBufferDeserializationCompressed(const std::filesystem::path& path, const SaveDecoder& decode);

// For files that the game can do without: a damaged one is logged, kept as "<path>.damaged" and then
// counts as missing, so that the next save does not overwrite it.
bool ReadOrSetAside(const std::filesystem::path& path, const SaveDecoder& decode, bool compressed = false);

// ReadOrSetAside of a compressed file in steps, which answers in `found`: reading the file, inflating each of its
// members and decoding take steps of their own. Should the file be missing or damaged, what follows takes one step.
Steps ReadOrSetAsideInSteps(std::filesystem::path path, SteppedDecoder decode, bool& found);

// Inflates the stream of a file at `path`, a member a step, and decodes it. Throws DamagedSaveError.
Steps DecodeCompressedInSteps(std::filesystem::path path, SaveView stream, SteppedDecoder decode);

} // namespace Quorvale::Utils

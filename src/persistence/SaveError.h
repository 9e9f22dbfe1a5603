#pragma once

#include <stdexcept>

namespace Quorvale {

// A save file is missing, cannot be read or cannot be written.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of a save file were read, but they make no sense.
class DamagedSaveError final : public SaveError {
public:
    using SaveError::SaveError;
};

} // namespace Quorvale

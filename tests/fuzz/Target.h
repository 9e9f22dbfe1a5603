#pragma once

#include "persistence/ByteConverter.h"

#include <cstdlib>
#include <vector>

// Each *Fuzzer.cpp defines these two, and becomes a program with Entry.cpp.
namespace Quorvale::Fuzzing {

// Sound files to start from.
std::vector<SaveBytes> Samples();
// May throw DamagedSaveError. Any other exception is a finding.
void Read(SaveView content);

// What was read must be written as a file that reads the same.
template <class Rewrite>
void CheckRoundTrip(SaveView content, Rewrite rewrite)
{
    const SaveBytes once = rewrite(content);
    const auto again = [&]() noexcept { return rewrite(once); };
    if (again() != once)
        std::abort();
}

} // namespace Quorvale::Fuzzing

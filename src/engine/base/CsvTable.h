#pragma once

#include "engine/base/Enum.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::Engine {

// A table whose first line names its columns. Fields may be quoted; empty lines and lines starting with '#' are
// skipped. Every complaint is an exception that names the source and the line.
class CsvTable final {
public:
    class Row final {
    public:
        const std::string& String(std::string_view column) const;
        // An empty field reads as 0 or false.
        int Int(std::string_view column) const;
        float Float(std::string_view column) const;
        bool Bool(std::string_view column) const;

        // A member's name; an empty field reads as the value 0.
        template <NamedEnum E>
        E Enum(std::string_view column) const
        {
            const auto value = String(column).empty() ? E{} : ParseEnum<E>(String(column));
            if (!value)
                FailField(column, "is not a known name");
            return *value;
        }

        int Line() const { return _line; }
        [[noreturn]] void Fail(std::string_view reason) const;

    private:
        friend class CsvTable;

        [[noreturn]] void FailField(std::string_view column, std::string_view reason) const;

        const CsvTable* _table = nullptr;
        int _line = 0;
        std::vector<std::string> _fields;
    };

    CsvTable(std::string_view text, std::string sourceName);
    CsvTable(const CsvTable&) = delete;
    CsvTable& operator=(const CsvTable&) = delete;

    std::span<const std::string> Columns() const { return _columns; }
    std::span<const Row> Rows() const { return _rows; }

private:
    std::string _sourceName;
    std::vector<std::string> _columns;
    std::vector<Row> _rows;
};

} // namespace Quorvale::Engine

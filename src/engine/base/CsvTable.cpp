/*
 * Splits a text into records and gives typed access to their fields by column name. The
 * constructor skips blank and '#' lines, takes the first record left as the column names, and
 * checks that later records have as many fields. Rows point back to their table for the column and
 * source names, so they are usable only while it lives.
 */
#include "engine/base/CsvTable.h"

#include "engine/base/Text.h"

#include <algorithm>
#include <fmt/core.h>
#include <optional>
#include <stdexcept>

namespace Quorvale::Engine {
namespace {

// Takes one record off the front of the text; nothing if a quotation never ends.
std::optional<std::vector<std::string>> TakeRecord(std::string_view& text)
{
    // For example, a,"b ""c"", d",e gives three fields: a, then b "c", d, then e. The doubled
    // quotes become single ones, and the quoted comma doesn't split.
    std::vector<std::string> fields(1);
    bool quoted = false;
    while (!text.empty()) {
        const char c = text.front();
        text.remove_prefix(1);
        if (quoted && c == '"' && text.starts_with('"')) {
            fields.back() += c;
            // A quote opens a quotation only at the start of a field; further in it is kept as
            // text, so 5"x stays 5"x.
            text.remove_prefix(1);
        } else if (c == '"' && (quoted || fields.back().empty())) {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            fields.emplace_back();
        } else if (!quoted && c == '\n') {
            break;
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return quoted ? std::nullopt : std::optional(std::move(fields));
}

} // namespace

CsvTable::CsvTable(std::string_view text, std::string sourceName) : _sourceName(std::move(sourceName))
{
    for (int line = 1; !text.empty();) {
        const std::string_view before = text;
        const std::string_view firstLine = text.substr(0, text.find('\n'));
        if (Text::Trim(firstLine).empty() || firstLine.starts_with('#')) {
            // The last line may lack its newline, and then size + 1 would reach past the end of
            // the text.
            text.remove_prefix(std::min(firstLine.size() + 1, text.size()));
            ++line;
            continue;
        }

        Row row;
        row._table = this;
        // The row knows its table and first line before parsing, because Fail needs both for its
        // message.
        row._line = line;
        auto fields = TakeRecord(text);
        if (!fields)
            row.Fail("a quotation never ends");
        // Quoted fields may contain line breaks, so the newlines the record used up are counted to
        // keep later line numbers right.
        line += static_cast<int>(std::ranges::count(before.substr(0, before.size() - text.size()), '\n'));

        if (_columns.empty()) {
            _columns = std::move(*fields);
            continue;
        }
        if (fields->size() != _columns.size())
            row.Fail(fmt::format("{} fields for {} columns", fields->size(), _columns.size()));
        row._fields = std::move(*fields);
        _rows.push_back(std::move(row));
    }
}

const std::string& CsvTable::Row::String(std::string_view column) const
{
    const auto found = std::ranges::find(_table->_columns, column);
    if (found == _table->_columns.end())
        Fail(fmt::format("there is no column {}", column));
    // The constructor has matched the field count to the columns, so the column's position is a
    // valid index. If a name occurs twice, the first column counts.
    return _fields[found - _table->_columns.begin()];
}

int CsvTable::Row::Int(std::string_view column) const
{
    const auto value = String(column).empty() ? 0 : Text::ParseInt(String(column));
    if (!value)
        FailField(column, "is not a whole number");
    return *value;
}

float CsvTable::Row::Float(std::string_view column) const
{
    const auto value = String(column).empty() ? 0.0f : Text::ParseFloat(String(column));
    if (!value)
        FailField(column, "is not a number");
    return *value;
}

bool CsvTable::Row::Bool(std::string_view column) const
{
    const std::string value = Text::ToLower(String(column));
    if (value == "1" || value == "true")
        return true;
    if (!value.empty() && value != "0" && value != "false")
        FailField(column, "is neither true nor false");
    return false;
}

void CsvTable::Row::Fail(std::string_view reason) const
{
    throw std::runtime_error(fmt::format("{}:{}: {}", _table->_sourceName, _line, reason));
}

void CsvTable::Row::FailField(std::string_view column, std::string_view reason) const
{
    Fail(fmt::format("{} \"{}\" {}", column, String(column), reason));
}

} // namespace Quorvale::Engine

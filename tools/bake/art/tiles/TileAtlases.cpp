#include "bake/art/tiles/TileAtlases.h"

#include "bake/Context.h"
#include "bake/art/ArtError.h"
#include "bake/art/AtlasTable.h"
#include "bake/art/AtlasWriter.h"
#include "bake/art/ContactSheet.h"
#include "bake/art/Fingerprint.h"
#include "bake/art/tiles/MaterialPainter.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

namespace Quorvale::Bake {
namespace {

namespace fs = std::filesystem;

constexpr int SecondPage = 32;
constexpr int FirstMask = 21;
constexpr int MaskEdges[] = {8, 4, 2, 1};
constexpr int AllEdges = 15;
constexpr int IconSize = 96;

struct AtlasFormat {
    const char* name;
    int cells; // on a side
    int cellPixels;
    double inset; // that the game takes off each side of a cell, as a part of the atlas

    CellFrame Frame() const { return {cellPixels, TileUnits * inset * cells / (1 - 2 * inset * cells)}; }
};

// In the order of TileAtlas.
constexpr AtlasFormat Formats[] = {{"Tiles", 64, 64, 0.0003},
                                   {"Mask", 64, 40, 0.0003},
                                   {"Water", 64, 32, 0.0003},
                                   {"NonColliders", 32, 64, 0.0007},
                                   {"Wall", 32, 64, 0.0007}};

CellFrame FrameOf(TileAtlas atlas)
{
    return Formats[size_t(atlas)].Frame();
}

// A clump of blocks that shows every kind of edge: / and \ are slopes, - is a half brick.
Picture TerrainPatch(const MaterialPainter& painter)
{
    constexpr std::string_view Rows[] = {"       ", " /##\\  ", " ####- ", " ##### ", " ###   ", "       "};
    constexpr int Pixels = 36;
    Picture patch(5 * Pixels, 4 * Pixels);
    for (size_t y = 1; y <= 4; ++y)
        for (size_t x = 1; x <= 5; ++x) {
            const char block = Rows[y][x];
            const int edges = (Rows[y][x + 1] == ' ' || Rows[y][x + 1] == '-') | (Rows[y - 1][x] == ' ') << 1 |
                              (Rows[y][x - 1] == ' ') << 2 | (Rows[y + 1][x] == ' ') << 3;
            const int shape = block == '/'    ? SlopeTopLeft
                              : block == '\\' ? SlopeTopRight
                              : block == '-'  ? HalfBrick
                                              : edges;
            if (block != ' ')
                patch.Draw(painter.Block({Pixels}, shape, x + 3 * y), double(x - 1) * Pixels, double(y - 1) * Pixels);
        }
    return patch;
}

Picture WallPatch(const MaterialPainter& painter)
{
    constexpr int Pixels = 36, Width = 4, Height = 3, Rim = Pixels / 3;
    Picture patch(Width * Pixels + 2 * Rim, Height * Pixels + 2 * Rim);
    for (int y = -1; y <= Height; ++y)
        for (int x = -1; x <= Width; ++x) {
            const bool inRow = y >= 0 && y < Height, inColumn = x >= 0 && x < Width;
            const int edges = inRow ? (x < 0 ? 1 : 4) : inColumn ? (y < 0 ? 8 : 2) : 0;
            patch.Draw(inRow && inColumn ? painter.Block({Pixels}, 0, size_t(x) + size_t(y) * size_t(y))
                                         : painter.Fringe({Pixels}, edges),
                       Rim + x * Pixels, Rim + y * Pixels);
        }
    return patch;
}

// Four tiles of the wall, which tell it from the single tile of a block.
Picture WallSample(const MaterialPainter& painter)
{
    constexpr int Pixels = 64;
    Picture sample(2 * Pixels, 2 * Pixels);
    for (const Cell& cell : {Cell(0, 0), Cell(1, 0), Cell(0, 1), Cell(1, 1)})
        sample.Draw(
            painter.Block({Pixels}, (cell.x == 0 ? 4 : 1) | (cell.y == 0 ? 2 : 8), size_t(cell.x) + 2 * size_t(cell.y)),
            cell.x * Pixels, cell.y * Pixels);
    return sample;
}

// Only the cells that hold something are kept, with a description of the window that they are of the whole grid, in
// pixels from its upper left. The game counts its cells in the whole grid.
void SaveCut(const Picture& atlas, const AtlasFormat& format, const fs::path& image)
{
    const PixelRect drawn = atlas.DrawnArea();
    const int cell = format.cellPixels;
    const int left = drawn.x / cell * cell, top = drawn.y / cell * cell;
    const int right = (drawn.x + drawn.width + cell - 1) / cell * cell;
    const int bottom = (drawn.y + drawn.height + cell - 1) / cell * cell;
    const PixelRect window =
        drawn.width == 0 ? PixelRect{0, 0, cell, cell} : PixelRect{left, top, right - left, bottom - top};
    auto description = nlohmann::json{{"size", {atlas.Width(), atlas.Height()}}};
    if (window.width * window.height < atlas.Width() * atlas.Height()) {
        atlas.Cut(window).Save(image);
        description["window"] = {window.x, window.y, window.width, window.height};
    } else {
        atlas.Save(image);
    }
    const fs::path file = fs::path(image).replace_extension(".json");
    if (!(std::ofstream(file) << description << '\n' << std::flush))
        throw ArtError("{}: cannot be written", file.string());
}

// The cells that `isKept` picks and that hold something lie side by side in the file, row by row from its lower left
// in the order of the grid; in the atlas that all places share, one empty cell after them stands for every empty
// cell of the grid. The description lists, cell by cell of the file, the cell of the grid that it holds, as (column,
// row) from the lower left; the game counts in the grid and looks each cell up.
void SavePacked(const Picture& atlas, const AtlasFormat& format, const fs::path& image,
                const std::function<bool(Cell)>& isKept, nlohmann::json description)
{
    const bool isShared = description.contains("places");
    const int cell = format.cellPixels, side = format.cells;
    const auto cut = [&](Cell at) { return atlas.Cut({at.x * cell, (side - 1 - at.y) * cell, cell, cell}); };
    std::vector<Cell> held;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (isKept({x, y}) && cut({x, y}).DrawnArea().width > 0)
                held.emplace_back(x, y);
    const int rows = isShared ? int(held.size()) / side + 1 : std::max((int(held.size()) + side - 1) / side, 1);
    Picture packed(side * cell, rows * cell);
    auto cells = nlohmann::json::array();
    for (size_t i = 0; i < held.size(); ++i) {
        packed.Draw(cut(held[i]), double(int(i) % side * cell), double((rows - 1 - int(i) / side) * cell));
        cells.push_back({held[i].x, held[i].y});
    }
    packed.Save(image);
    description["size"] = {packed.Width(), packed.Height()};
    description["cells"] = cells;
    const fs::path file = fs::path(image).replace_extension(".json");
    if (!(std::ofstream(file) << description << '\n' << std::flush))
        throw ArtError("{}: cannot be written", file.string());
}

// The atlases of places that the table no longer names ("TilesDunes"), which the game would not draw from.
void RemoveFormerAtlases(const std::set<std::string>& files, const fs::path& output)
{
    if (!fs::exists(output))
        return;
    for (const auto& entry : fs::directory_iterator(output)) {
        const std::string stem = entry.path().stem().string();
        const auto isPlaceOf = [&](std::string_view name) {
            return stem.size() > name.size() && stem.starts_with(name) &&
                   std::isupper(static_cast<unsigned char>(stem[name.size()]));
        };
        // Its compressed form goes with the compressing of the pictures.
        if ((isPlaceOf("Tiles") || isPlaceOf("Wall") || isPlaceOf("NonColliders")) && !files.contains(stem) &&
            entry.path().extension() != ".astc")
            fs::remove(entry.path());
    }
}

class TileBaker final {
public:
    explicit TileBaker(std::map<std::string, std::string> places) : _placeOfEntry(std::move(places))
    {
        for (const AtlasFormat& format : Formats) {
            _atlases.emplace_back(format.cells * format.cellPixels, format.cells * format.cellPixels);
            _placeOfCell.emplace_back(size_t(format.cells * format.cells));
        }
    }

    void Add(const MaterialEntry& entry)
    {
        const MaterialPainter painter(entry);
        const TileAtlas atlas = entry.isWall ? TileAtlas::Wall : TileAtlas::Tiles;
        _place = PlaceOf(entry.id);
        for (size_t i = 0; i < entry.plainVariants.size(); ++i)
            Put(atlas, entry.plainVariants[i], painter.Block(FrameOf(atlas), 0, i + 1));
        if (entry.isWall)
            AddWallStrip(entry, painter);
        else
            AddBlockStrip(entry, painter);

        _sheets[entry.isWall ? "Walls" : "Blocks"].push_back(
            {entry.id, entry.isWall ? WallPatch(painter) : TerrainPatch(painter), {}});
        _icons.push_back({entry.id,
                          entry.isWall ? WallSample(painter).Fitted(IconSize, 84)
                                       : painter.Block({128}, AllEdges, 0).Fitted(IconSize, 76),
                          Point(0.5)});
    }

    void Add(const ObjectEntry& entry)
    {
        _place = PlaceOf(entry.id);
        auto cell = entry.cells.begin();
        for (const ObjectDrawing& drawing : entry.drawings) {
            // Drawn around the middle of its bottom edge, with a rim for the cells' margins.
            constexpr double Rim = 4;
            const Point size = Point(drawing.size) * TileUnits;
            const Extent view{Point(-size.x / 2, -size.y) - Rim, Point(size.x / 2, 0) + Rim};
            const Picture whole = Render(drawing.sprite, view, Swatch::Scale);
            if (whole.DrawnArea().width == 0)
                throw ArtError("{}: {} has no picture", drawing.sprite.file.string(), entry.id);

            const CellFrame frame = FrameOf(entry.atlas);
            const double pixelsPerUnit = frame.pixels / (TileUnits + 2 * frame.margin);
            for (int row = drawing.size.y - 1; row >= 0; --row)
                for (int column = 0; column < drawing.size.x; ++column, ++cell) {
                    const Point corner = (Point(column, row) * TileUnits + Rim - frame.margin) * pixelsPerUnit;
                    Picture piece(frame.pixels, frame.pixels);
                    piece.DrawScaled(whole, -corner.x, -corner.y, pixelsPerUnit / Swatch::Scale);
                    if (*cell != Cell(0))
                        Put(entry.atlas, *cell, piece);
                }

            const bool isFirst = &drawing == &entry.drawings.front();
            constexpr double SheetScale = 0.375;
            Picture preview(int(whole.Width() * SheetScale), int(whole.Height() * SheetScale));
            preview.DrawScaled(whole, 0, 0, SheetScale);
            _sheets[entry.sheet].push_back({isFirst ? entry.id : "", std::move(preview), {}});
            if (entry.hasIcon && &drawing == entry.drawings.data() + entry.iconPiece)
                _icons.push_back({entry.id, whole.Fitted(IconSize, 90), Point(0.5)});
        }
    }

    void Save(const ArtFolders& folders) const
    {
        // Deflating them is most of the time they take, so they are written side by side, the icons last.
        std::vector<std::function<void()>> writes;
        std::set<std::string> files;
        std::set<std::string> places;
        for (const auto& [entry, place] : _placeOfEntry)
            places.insert(place);
        for (size_t i = 0; i < _atlases.size(); ++i) {
            const fs::path file = folders.output / "Tiles" / (std::string(Formats[i].name) + ".png");
            files.insert(file.stem().string());
            if (i != size_t(TileAtlas::Tiles) && i != size_t(TileAtlas::Wall) && i != size_t(TileAtlas::NonColliders)) {
                writes.emplace_back([&, i, file] { SaveCut(_atlases[i], Formats[i], file); });
                continue;
            }
            // The blocks, walls and objects of a single place lie in atlases of their own ("TilesSand"), which the
            // shared atlas's description names by their endings.
            const auto isOf = [&, i](const std::string& place) {
                return [&, i, place](Cell cell) {
                    return _placeOfCell[i][size_t(cell.y * Formats[i].cells + cell.x)] == place;
                };
            };
            writes.emplace_back(
                [&, i, file, isOf] { SavePacked(_atlases[i], Formats[i], file, isOf(""), {{"places", places}}); });
            for (const std::string& place : places) {
                const fs::path own = fs::path(file).replace_filename(file.stem().string() + place + ".png");
                files.insert(own.stem().string());
                writes.emplace_back(
                    [&, i, own, isOf, place] { SavePacked(_atlases[i], Formats[i], own, isOf(place), {}); });
            }
        }
        writes.emplace_back([&] { SaveAtlas(_icons, IconSize, {}, folders.output / "Atlases" / "TileIcons.png"); });
        RemoveFormerAtlases(files, folders.output / "Tiles");
        InParallel(writes.size(), [&](size_t i) { writes[i](); });
        SaveContactSheet(_icons, folders.sheets / "TileIcons.png");
        for (const auto& [name, sprites] : _sheets)
            SaveContactSheet(sprites, folders.sheets / ("Tiles" + name + ".png"));
    }

private:
    // A name in the table that ends in * stands for every id that starts as it does.
    std::string PlaceOf(const std::string& id) const { return EndingOf(_placeOfEntry, id); }

    void AddBlockStrip(const MaterialEntry& entry, const MaterialPainter& painter)
    {
        for (size_t page = 0; page < std::max<size_t>(entry.pages.size(), 1); ++page)
            for (int shape = 0; shape < BlockShapeCount; ++shape)
                Put(TileAtlas::Tiles, entry.first + Cell(int(page) * SecondPage + shape, 0),
                    painter.Block(FrameOf(TileAtlas::Tiles), shape, size_t(shape + shape / 8) + 3 * page, page));
        for (int i = 0; i < int(std::size(MaskEdges)); ++i)
            Put(TileAtlas::Mask, entry.first + Cell(FirstMask + i, 0),
                painter.Fringe(FrameOf(TileAtlas::Mask), MaskEdges[i]));
    }

    void AddWallStrip(const MaterialEntry& entry, const MaterialPainter& painter)
    {
        const CellFrame frame = FrameOf(TileAtlas::Wall);
        Put(TileAtlas::Wall, entry.first, painter.Block(frame, 0, 0));
        for (int edges = 1; edges <= AllEdges; ++edges)
            Put(TileAtlas::Wall, entry.first + Cell(edges, 0), painter.Fringe(frame, edges));
    }

    void Put(TileAtlas atlas, Cell cell, const Picture& picture)
    {
        const AtlasFormat& format = Formats[size_t(atlas)];
        if (cell.x >= 0 && cell.y >= 0 && cell.x < format.cells && cell.y < format.cells)
            _placeOfCell[size_t(atlas)][size_t(cell.y * format.cells + cell.x)] = _place;
        _atlases[size_t(atlas)].Draw(picture, cell.x * format.cellPixels,
                                     (format.cells - 1 - cell.y) * format.cellPixels);
    }

    std::map<std::string, std::string> _placeOfEntry; // the ending of the atlas of each tile of one place
    std::string _place;                               // of the entry being added
    std::vector<Picture> _atlases;
    std::vector<std::vector<std::string>> _placeOfCell; // by atlas, row by row from the lower left
    std::vector<RenderedSprite> _icons;
    std::map<std::string, std::vector<RenderedSprite>> _sheets;
};

nlohmann::json CellList(std::span<const Cell> cells)
{
    auto list = nlohmann::json::array();
    for (const Cell& cell : cells)
        list.push_back({cell.x, cell.y});
    return list;
}

void SaveCellTables(const TileLayout& layout, const fs::path& folder)
{
    auto cells = nlohmann::json::object(), variants = nlohmann::json::object();
    for (const MaterialEntry& entry : layout.materials) {
        if (entry.isListed)
            cells[entry.id] = CellList({&entry.first, 1});
        if (!entry.plainVariants.empty())
            variants[entry.id] = CellList(entry.plainVariants);
    }
    for (const ObjectEntry& entry : layout.objects) {
        cells[entry.id] = CellList({entry.cells.data(), entry.listedCells});
        if (entry.isVaried)
            variants[entry.id] = CellList(std::span(entry.cells).subspan(1));
    }

    for (const auto& [name, table] : {std::pair{"Cells.json", &cells}, {"Variants.json", &variants}})
        if (!(std::ofstream(folder / name) << *table << '\n' << std::flush))
            throw ArtError("{}: cannot be written", (folder / name).string());
}

// Everything that the tiles are made from, with the palette's colours resolved.
void AddSources(Fingerprint& fingerprint, const TileLayout& layout, const fs::path& file)
{
    std::ifstream text(file);
    fingerprint.Add(std::string(std::istreambuf_iterator<char>(text), {}));
    // A change of how the files are laid out bakes them again.
    fingerprint.Add("the blocks', the walls' and the objects' cells packed, the blocks' and walls' by place");
    for (const MaterialEntry& entry : layout.materials) {
        fingerprint.Add({&entry.ground, 1});
        fingerprint.Add({&entry.texture, 1});
        fingerprint.Add(entry.details);
        fingerprint.Add(entry.veil ? entry.veil->svg : "");
        for (const EdgeDrawings& page : entry.pages) {
            fingerprint.Add(page.sides);
            fingerprint.Add({&page.fringe, 1});
        }
    }
    for (const ObjectEntry& entry : layout.objects)
        for (const ObjectDrawing& drawing : entry.drawings)
            fingerprint.Add({&drawing.sprite, 1});
}

} // namespace

void BakeTileAtlases(const ArtFolders& folders)
{
    DrawingLibrary library(folders.source);
    const TileLayout layout = ReadTileLayout(library, folders.source / "tiles");
    Fingerprint fingerprint(folders.fingerprints / "Tiles");
    AddSources(fingerprint, layout, folders.source / "tiles" / "layout.xml");
    const auto isEntry = [&](const std::string& name) {
        const auto isNamed = [&](const std::string& id) {
            return id == name ||
                   (name.ends_with('*') && id.starts_with(std::string_view(name).substr(0, name.size() - 1)));
        };
        return std::ranges::any_of(layout.materials, isNamed, &MaterialEntry::id) ||
               std::ranges::any_of(layout.objects, isNamed, &ObjectEntry::id);
    };
    const std::map<std::string, std::string> places =
        ReadAtlasTable(folders.source / "tiles" / "atlases.json", isEntry, "tile", fingerprint);
    if (fingerprint.IsUpToDate(folders.output / "Tiles" / "Cells.json"))
        return;

    TileBaker baker(places);
    for (const MaterialEntry& entry : layout.materials)
        baker.Add(entry);
    for (const ObjectEntry& entry : layout.objects)
        baker.Add(entry);
    baker.Save(folders);
    SaveCellTables(layout, folders.output / "Tiles");
    fingerprint.Save();
}

} // namespace Quorvale::Bake

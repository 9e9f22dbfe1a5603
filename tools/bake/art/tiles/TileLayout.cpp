/*
 * Reads the layout's blocks, walls and objects and gives each its cells in an atlas. It works in
 * two passes: the first loads the drawings of every entry and notes what cells it requests, and
 * the second grants the requests by urgency, once all are known. The granted cells are then copied
 * back into the entries. Materials find their request by index and objects by id, so the request
 * lists must stay in the order of reading. Any contradiction in the layout ends the reading with
 * an ArtError.
 */
#include "bake/art/tiles/TileLayout.h"

#include "bake/art/ArtError.h"
#include "bake/art/Words.h"
#include "bake/art/tiles/CellGrid.h"
#include "catalogue/ids/ItemId.h"

#include <algorithm>
#include <set>

namespace Quorvale::Bake {
namespace {

namespace fs = std::filesystem;

// Columns 0 to 20 hold the block shapes, 21 to 24 the masks and 25 to 31 the plain variants.
// TileBaker writes to the same columns, so the two must agree.
constexpr int BlockStripLength = 32; // edges, slopes, the columns of the masks, then the plain variants
constexpr int FirstPlainVariant = 25;
constexpr int WallStripLength = 16;
constexpr int WallVariants = 3;
constexpr int LiquidRows[] = {59, 13};
constexpr Cell EmptyCell{0, 0};

// An attribute of the entry, or else of the group around it.
pugi::xml_attribute Inherited(pugi::xml_node node, const char* key)
{
    // Climbs until the attribute exists, even if it is empty, so an entry can switch off its
    // group's veil with veil="". If nobody has it, the result is a null attribute, which reads as
    // empty or as the caller's default.
    while (node && !node.attribute(key))
        node = node.parent();
    return node.attribute(key);
}

std::vector<Cell> ParseCells(pugi::xml_attribute attribute)
{
    const auto numbers = ParseNumbers(attribute.value());
    // The numbers 1 2 3 4 give the cells (1, 2) and (3, 4).
    if (numbers.size() % 2 != 0)
        throw ArtError("{}=\"{}\" needs pairs of numbers", attribute.name(), attribute.value());
    std::vector<Cell> cells;
    for (size_t i = 0; i < numbers.size(); i += 2)
        cells.emplace_back(numbers[i], numbers[i + 1]);
    return cells;
}

// What an entry asks of its grid. Fixed places are handed out first, then the large before the small.
struct Request {
    std::string owner;
    CellGrid* grid;
    Cell size;
    std::vector<Cell> fixedCorners;
    std::optional<int> row;
    std::vector<Cell> granted = {};

    // Fixed corners must come first: a free search could otherwise take a cell that a later entry
    // insists on, and Take would throw. Areas rank below both constants as long as they stay under
    // 1000; a one-page block has 33, a wall 16.
    int Urgency() const { return !fixedCorners.empty() ? 2000 : row ? 1000 : size.x * size.y; }
};

class LayoutReader final {
public:
    LayoutReader(DrawingLibrary& library, fs::path folder) : _library(library), _folder(std::move(folder))
    {
        // Reserved before any request is granted, so no entry can be given these cells.
        _nonColliders.Take("the empty cell", EmptyCell);
        for (const int row : LiquidRows)
            _tiles.Take("a liquid", {0, row});
    }

    TileLayout Read(pugi::xml_node root)
    {
        for (const pugi::xpath_node& found : root.select_nodes(".//block | .//wall | .//object")) {
            const pugi::xml_node node = found.node();
            try {
                if (std::string_view(node.name()) == "object")
                    ReadObjects(node);
                else
                    ReadMaterial(node);
            } catch (const ArtError& error) {
                throw ArtError("{}: {}", node.attribute("id").value(), error.what());
            }
        }
        // Has to wait for the last entry, because the order of granting depends on all the
        // requests.
        GrantCells();
        return std::move(_layout);
    }

private:
    std::string ClaimId(std::string id)
    {
        if (!ParseEnum<ItemId>(id))
            throw ArtError("there is no item {}", id);
        // Materials and objects share one set, so an id cannot be both.
        if (!_ids.insert(id).second)
            throw ArtError("{} is listed twice", id);
        return id;
    }

    Sprite Drawing(pugi::xml_node node, const std::string& name, std::string variant = {}, unsigned take = 0)
    {
        return _library.ReadSprite(_folder / Inherited(node, "file").value(), name,
                                   {std::move(variant), Inherited(node, "colors").value(), take});
    }

    void ReadMaterial(pugi::xml_node node)
    {
        MaterialEntry& entry = _layout.materials.emplace_back();
        entry.id = ClaimId(node.attribute("id").value());
        entry.isWall = std::string_view(node.name()) == "wall";
        entry.isListed = node.attribute("listed").as_bool(true);
        entry.ground = Drawing(node, Inherited(node, "ground").value());
        entry.texture = Drawing(node, Inherited(node, "texture").value());
        if (const std::string veil = Inherited(node, "veil").value(); !veil.empty())
            entry.veil = Drawing(node, veil);

        // Take 0 is drawn in the strip itself and the others become plain variants: a block has 8
        // takes, of which 7 fill columns 25 to 31, and a wall has 4.
        const unsigned takes = entry.isWall ? 1 + WallVariants : 1 + BlockStripLength - FirstPlainVariant;
        if (const std::string detail = Inherited(node, "detail").value(); !detail.empty())
            for (unsigned take = 0; take < takes; ++take)
                entry.details.push_back(Drawing(node, detail, std::to_string(take), take));

        // Read from the entry alone, unlike the attributes that a group can supply. Each page adds
        // 32 columns, so two fill a row of the grid.
        const unsigned pages = node.attribute("pages").as_uint(1);
        if (const std::string edge = Inherited(node, "edge").value(); !edge.empty())
            for (unsigned page = 0; page < pages; ++page) {
                EdgeDrawings& drawings = entry.pages.emplace_back();
                for (size_t side = 0; side < SideNames.size(); ++side)
                    drawings.sides[side] = Drawing(node, edge, SideNames[side], page);
                drawings.fringe = Drawing(node, edge, "fringe", page);
            }

        const Cell size(entry.isWall ? WallStripLength : BlockStripLength * int(pages), 1);
        // A block's strip starts its row, so a one-page strip also keeps the column where another could begin.
        const Cell claimed(entry.isWall ? size.x : std::max(size.x, BlockStripLength + 1), 1);
        // Exactly one request for each material, since GrantCells pairs the two lists by index.
        _materialRequests.push_back(
            {entry.id, entry.isWall ? &_walls : &_tiles, claimed, ParseCells(node.attribute("at")), {}});
    }

    // "Pot_hell_*" with numbers="1 2" stands for Pot_hell_1 and Pot_hell_2, drawn as the variants 1 and 2.
    void ReadObjects(pugi::xml_node node)
    {
        const std::string id = node.attribute("id").value();
        if (!id.ends_with('*')) {
            ReadObject(node, id, id, node.attribute("variant").value());
            return;
        }
        const auto range = ParseCells(node.attribute("numbers"));
        if (range.size() != 1)
            throw ArtError("numbers needs the first and the last");
        // The stem keeps its underscore for the ids, while the drawing's usual name loses it:
        // Pot_hell_1 is variant 1 of Pot_hell.
        const std::string stem = id.substr(0, id.size() - 1);
        for (int number = range[0].x; number <= range[0].y; ++number)
            ReadObject(node, stem + std::to_string(number), stem.substr(0, stem.size() - 1), std::to_string(number));
    }

    void ReadObject(pugi::xml_node node, const std::string& id, const std::string& usualName,
                    const std::string& variant)
    {
        ObjectEntry& entry = _layout.objects.emplace_back();
        entry.id = ClaimId(id);
        entry.hasIcon = Inherited(node, "icon").as_bool(true);
        entry.iconPiece = node.attribute("iconPiece").as_uint();
        entry.sheet = Inherited(node, "sheet").as_string("Objects");
        const std::string_view atlas = Inherited(node, "atlas").value();
        entry.atlas = atlas == "Tiles" ? TileAtlas::Tiles : atlas == "Water" ? TileAtlas::Water : entry.atlas;
        entry.isVaried = node.attribute("takes");
        // 0 stands for all the cells; CollectCells puts in the number once it is known.
        entry.listedCells = entry.isVaried ? 1 : Inherited(node, "listed").as_uint();
        // A twin shows another object's cells, so it has neither drawings nor requests of its own.
        if (const auto twin = node.attribute("same")) {
            _twins.emplace(id, twin.value());
            return;
        }

        const std::string name = Inherited(node, "use").as_string(usualName.c_str());
        const auto sizes = ParseCells(Inherited(node, "size"));
        const Cell size = sizes.empty() ? Cell(1) : sizes[0];
        // `takes` are interchangeable pictures and `pieces` are parts, but both are drawn as the
        // variants 0, 1, 2 and so on. Without either there is one drawing, of the variant passed
        // in.
        const int pieces = Inherited(node, entry.isVaried ? "takes" : "pieces").as_int();
        for (int piece = 0; piece < std::max(pieces, 1); ++piece)
            entry.drawings.push_back({Drawing(node, name, pieces > 0 ? std::to_string(piece) : variant), size});

        CellGrid* grid = entry.atlas == TileAtlas::Tiles   ? &_tiles
                         : entry.atlas == TileAtlas::Water ? &_water
                                                           : &_nonColliders;
        const auto cells = ParseCells(node.attribute("cells"));
        const auto row = Inherited(node, "row");
        // Listed cells are claimed one by one. Pieces without a place are requested separately and
        // may end up apart. Pieces with a place lie side by side: three at (5, 7) take (5, 7), (6,
        // 7) and (7, 7). Here `row` matters only to an object without pieces or fixed cells.
        if (!cells.empty())
            _objectRequests.push_back({id, grid, {1, 1}, cells, {}});
        else if (pieces > 0 && !node.attribute("at"))
            _objectRequests.insert(_objectRequests.end(), size_t(pieces), {id, grid, size, {}, {}});
        else
            _objectRequests.push_back({id, grid, pieces > 0 ? Cell(pieces, 1) : size, ParseCells(node.attribute("at")),
                                       row ? std::optional(row.as_int()) : std::nullopt});
        // The extra drawing and its request both come last, so that drawings and cells still match
        // in order.
        if (const auto extra = Inherited(node, "extra")) {
            entry.drawings.push_back({Drawing(node, extra.value())});
            _objectRequests.push_back({id, grid, {1, 1}, {}, {}});
        }
    }

    static void Grant(Request& request)
    {
        if (request.fixedCorners.empty())
            request.granted = request.grid->TakeAnywhere(request.owner, request.size, request.row);
        for (const Cell& corner : request.fixedCorners) {
            // A single cell at (0, 0) means that nothing is drawn there. It is granted without
            // being taken, so many objects can name it, and TileBaker skips it.
            const bool isBlank = corner == EmptyCell && request.size == Cell(1);
            for (const Cell& cell :
                 isBlank ? std::vector{corner} : request.grid->Take(request.owner, corner, request.size))
                request.granted.push_back(cell);
        }
    }

    void GrantCells()
    {
        std::vector<Request*> queue;
        for (auto* requests : {&_materialRequests, &_objectRequests})
            for (Request& request : *requests)
                queue.push_back(&request);
        // Only pointers are sorted, which leaves the request lists in reading order for the steps
        // below. Equal urgencies keep that order too, with materials before objects.
        std::ranges::stable_sort(queue, std::greater(), &Request::Urgency);
        for (Request* request : queue)
            Grant(*request);

        for (size_t i = 0; i < _layout.materials.size(); ++i) {
            MaterialEntry& entry = _layout.materials[i];
            entry.first = _materialRequests[i].granted[0];
            // A block's variants lie in the strip it already owns. A wall's are single free cells,
            // sought only now that every strip and fixed cell has been granted.
            for (int take = 1; take < int(entry.details.size()); ++take)
                entry.plainVariants.push_back(entry.isWall ? _walls.TakeAnywhere(entry.id, {1, 1})[0]
                                                           : entry.first + Cell(FirstPlainVariant + take - 1, 0));
        }
        for (ObjectEntry& entry : _layout.objects)
            CollectCells(entry);
    }

    void CollectCells(ObjectEntry& entry) const
    {
        // Followed one step only: a twin of a twin finds no requests and fails the check below.
        const auto twin = _twins.find(entry.id);
        // Cells are gathered in the order of the requests, which is that of the drawings;
        // TileBaker walks both in step.
        for (const Request& request : _objectRequests)
            if (request.owner == (twin == _twins.end() ? entry.id : twin->second))
                entry.cells.insert(entry.cells.end(), request.granted.begin(), request.granted.end());

        size_t drawn = 0;
        for (const ObjectDrawing& drawing : entry.drawings)
            drawn += size_t(drawing.size.x * drawing.size.y);
        // A twin has no drawings, so only its lack of cells is an error. For the others each unit
        // of a drawing needs one cell: two drawings of 2 by 3 need 12.
        if (entry.cells.empty() || (drawn != 0 && drawn != entry.cells.size()))
            throw ArtError("{} has {} cells for a drawing of {}", entry.id, entry.cells.size(), drawn);
        if (entry.listedCells == 0 || entry.listedCells > entry.cells.size())
            entry.listedCells = entry.cells.size();
    }

    DrawingLibrary& _library;
    fs::path _folder;
    TileLayout _layout;
    // The sides must equal the cell counts of the atlas formats in TileAtlases.cpp. The masks need
    // no grid, as they use the columns of the block strips.
    CellGrid _tiles{64}, _water{64}, _nonColliders{32}, _walls{32};
    std::vector<Request> _materialRequests, _objectRequests;
    std::map<std::string, std::string> _twins;
    std::set<std::string> _ids;
};

} // namespace

TileLayout ReadTileLayout(DrawingLibrary& library, const fs::path& folder)
{
    const fs::path file = folder / "layout.xml";
    try {
        return LayoutReader(library, folder).Read(library.Root(file));
    } catch (const ArtError& error) {
        // Puts the file in front of the entry's id that Read has already added.
        throw ArtError("{}: {}", file.string(), error.what());
    }
}

} // namespace Quorvale::Bake

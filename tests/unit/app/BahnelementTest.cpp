/*
 * These tests cover orbital element records, both as a whole file and as single byte layouts. For
 * the file tests, recordBytes encodes one record, file joins several, and the fixture's load
 * writes them to a temporary directory and has bahnelementeLesen fill a fresh VantiroDef. The last
 * two tests skip the file and set bytes in a record directly, so that a mistake made alike in
 * encoding and decoding cannot hide.
 */
#include "app/Start.h"

#include "OhneBlockieren.h"
#include "tests/support/TempDir.h"
#include "text/Extended80.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace vantiro {
namespace {

// Fields not set here keep their defaults. The string is built with an explicit length because the
// record contains zero bytes.
std::string recordBytes(const std::string& name, long double e) {
    BahnelementFelder f;
    f.Name = name;
    f.EpocheJahr = 1996;
    f.EpocheMonat = 12;
    f.EpocheTag = 31.5L;
    f.Exzentrizitaet = e;
    f.PerihelDistanz = 0.914L;
    f.Aequinoktium = 2000;
    const TBahnelement r = encodeBahnelement(f);
    return {reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()};
}

// "K1", "K2", ...: appended, not built with operator+ (GCC 12 at -O3 warns falsely there).
std::string nummerName(int k) {
    std::string name = "K";
    name += std::to_string(k);
    return name;
}

// Numbering starts at 1, like the index of bahnelement(k), so record k can be recognised by its
// name.
std::string file(int records) {
    std::string out;
    for (int i = 1; i <= records; ++i) {
        out += recordBytes(nummerName(i), 0.5L);
    }
    return out;
}

struct ElementsTest : ::testing::Test {
    testing::TempDir dir;
    // The program directory must be set before reading, since the file is looked for there. Each
    // call overwrites the previous file and starts with a new VantiroDef, so the cases of a loop
    // stay independent.
    VantiroDef load(const std::string& bytes) const {
        dir.write(kBahnelementDateiName, bytes);
        VantiroDef v;
        programmVerzeichnisSetzen(v, dir.dir());
        bahnelementeLesen(v);
        return v;
    }
};

TEST_F(ElementsTest, WholeRecordsAreLoadedInFileOrderUpToTheTable) {
    const struct {
        std::string bytes;
        int count;
    } cases[] = {
        {"", 0},
        {file(3), 3},
        {file(3) + std::string(100, 'x'), 3}, // a partial last record is ignored
        {file(1000), 1000},
        {file(1001), 1000}, // the table holds 1000
    };
    for (const auto& c : cases) {
        const VantiroDef v = load(c.bytes);
        EXPECT_EQ(v.BahnelementAnzahl, c.count) << c.bytes.size() << " bytes";
        // The step of 333 visits 1, 334, 667 and 1000 in a full table, so both ends are checked;
        // with three records only the first is.
        for (int k = 1; k <= c.count; k += 333) {
            ASSERT_NE(v.bahnelement(k), nullptr);
            EXPECT_EQ(decodeBahnelement(*v.bahnelement(k)).Name, nummerName(k));
        }
        EXPECT_EQ(v.bahnelement(0), nullptr);
        // With 1001 records in the file this asks for number 1001, which must be absent although
        // the file has it.
        EXPECT_EQ(v.bahnelement(c.count + 1), nullptr);
    }
}

TEST_F(ElementsTest, RecordsAreKeptByteForByte) {
    std::string bytes = file(2);
    // The last field starts at 290 and takes ten bytes, so 300 lies behind it. Decoding and
    // encoding again would put a zero there; only a raw copy keeps the value.
    bytes[300] = '\x5A'; // a byte that is not read
    const VantiroDef v = load(bytes);
    ASSERT_EQ(v.BahnelementAnzahl, 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v.bahnelement(1)->bytes.data()), 304),
              bytes.substr(0, 304));
}

TEST_F(ElementsTest, MissingFileGivesNoRecords) {
    VantiroDef v;
    programmVerzeichnisSetzen(v, dir.dir());
    bahnelementeLesen(v);
    EXPECT_EQ(v.BahnelementAnzahl, 0);
    EXPECT_FALSE(v.BahnelementMeldungGezeigt);
}

TEST_F(ElementsTest, AFifoOrAFolderOfThatNameGivesNoRecords) {
    const std::string pfad = dir.file(kBahnelementDateiName);
    ASSERT_EQ(::mkfifo(pfad.c_str(), 0644), 0);
    VantiroDef v;
    programmVerzeichnisSetzen(v, dir.dir());
    // Opening a FIFO for reading normally waits until someone writes to it, so a plain open would
    // hang here.
    EXPECT_FALSE(testing::blockiertAn(pfad, [&] { bahnelementeLesen(v); }));
    EXPECT_EQ(v.BahnelementAnzahl, 0);

    ::unlink(pfad.c_str());
    // The FIFO has to be gone first, as both use the same path. The same VantiroDef is read into
    // again.
    std::filesystem::create_directory(pfad);
    bahnelementeLesen(v);
    EXPECT_EQ(v.BahnelementAnzahl, 0);
}

// The record's layout written out by hand: every field at its offset, and bytes that are not
// read filled with junk.
TEST(Bahnelement, FieldsDecodeFromTheirOffsets) {
    // The name fills bytes 0 to 127, one length byte and up to 127 characters, so the numbers
    // begin at 128. Each takes ten bytes.
    const struct {
        std::size_t offset;
        long double wert;
        long double BahnelementFelder::*feld;
    } felder[] = {
        {128, 1996, &BahnelementFelder::EpocheJahr},
        {138, 12, &BahnelementFelder::EpocheMonat},
        {148, 31.5L, &BahnelementFelder::EpocheTag},
        {192, 0.995L, &BahnelementFelder::Exzentrizitaet},
        {202, 0.914L, &BahnelementFelder::PerihelDistanz},
        {212, 186.5L, &BahnelementFelder::HalbeAchse},
        {222, 0.25L, &BahnelementFelder::MittlereAnomalie},
        {232, 282.47L, &BahnelementFelder::Knoten},
        {242, 130.59L, &BahnelementFelder::Perihelargument},
        {252, 89.43L, &BahnelementFelder::Inklination},
        {264, 1950, &BahnelementFelder::Aequinoktium},
        {280, -2.0L, &BahnelementFelder::AbsHelligkeit},
        {290, 4.0L, &BahnelementFelder::Steigung},
    };
    TBahnelement r;
    r.bytes.fill(0xA5);
    const std::string name = "C/1995 O1 (Hale-Bopp)";
    // The length byte is 21 here; the junk behind the name must not show up in the decoded text.
    r.bytes[0] = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), r.bytes.begin() + 1);
    for (const auto& f : felder) {
        const auto bytes = text::encodeExtended(f.wert);
        std::copy(bytes.begin(), bytes.end(),
                  r.bytes.begin() + static_cast<std::ptrdiff_t>(f.offset));
    }

    const BahnelementFelder decoded = decodeBahnelement(r);
    EXPECT_EQ(decoded.Name, name);
    for (const auto& f : felder) {
        EXPECT_EQ(decoded.*f.feld, f.wert) << "field at offset " << f.offset;
    }
    // Encoding puts each field back at its offset and leaves the other bytes zero.
    const TBahnelement wieder = encodeBahnelement(decoded);
    for (const auto& f : felder) {
        for (std::size_t i = f.offset; i < f.offset + 10; ++i) {
            EXPECT_EQ(wieder.bytes[i], r.bytes[i]) << "byte " << i;
        }
    }
    // These are the first and last bytes of the gaps between fields: the field at 148 ends at 157
    // and the next starts at 192, which leaves 158 to 191.
    for (const std::size_t frei : {158U, 191U, 262U, 263U, 274U, 279U, 300U, 303U}) {
        EXPECT_EQ(wieder.bytes[frei], 0) << "byte " << frei;
    }
}

TEST(Bahnelement, NameLengthAbove127ReadsAs127) {
    TBahnelement r;
    // A length of 200 taken literally would run past the name's 127 characters into the number
    // fields.
    r.bytes[0] = 200;
    std::fill(r.bytes.begin() + 1, r.bytes.begin() + 128, 'n');
    r.bytes[128] = 'X'; // first byte of the year: never part of the name
    EXPECT_EQ(decodeBahnelement(r).Name, std::string(127, 'n'));
}

} // namespace
} // namespace vantiro

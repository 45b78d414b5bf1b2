#include "app/Start.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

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

std::string file(int records) {
    std::string out;
    for (int i = 1; i <= records; ++i) {
        out += recordBytes("K" + std::to_string(i), 0.5L);
    }
    return out;
}

struct ElementsTest : ::testing::Test {
    testing::TempDir dir;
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
        for (int k = 1; k <= c.count; k += 333) {
            ASSERT_NE(v.bahnelement(k), nullptr);
            EXPECT_EQ(decodeBahnelement(*v.bahnelement(k)).Name, "K" + std::to_string(k));
        }
        EXPECT_EQ(v.bahnelement(0), nullptr);
        EXPECT_EQ(v.bahnelement(c.count + 1), nullptr);
    }
}

TEST_F(ElementsTest, RecordsAreKeptByteForByte) {
    std::string bytes = file(2);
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

TEST(Bahnelement, FieldsDecodeFromTheirOffsets) {
    const std::string bytes = recordBytes("C/1995 O1 (Hale-Bopp) with a long name", 0.995L);
    TBahnelement r;
    std::copy(bytes.begin(), bytes.end(), r.bytes.begin());
    const BahnelementFelder f = decodeBahnelement(r);
    EXPECT_EQ(f.Name, "C/1995 O1 (Hale-Bopp) with a long name");
    EXPECT_EQ(f.EpocheJahr, 1996);
    EXPECT_EQ(f.EpocheMonat, 12);
    EXPECT_EQ(f.EpocheTag, 31.5L);
    EXPECT_EQ(f.Exzentrizitaet, 0.995L);
    EXPECT_EQ(f.PerihelDistanz, 0.914L);
    EXPECT_EQ(f.Aequinoktium, 2000);
    EXPECT_EQ(static_cast<unsigned char>(bytes[192 + 9]), 0x3F); // e at offset 192
}

TEST(Bahnelement, NameLengthAbove127ReadsAs127) {
    TBahnelement r;
    r.bytes[0] = 200;
    std::fill(r.bytes.begin() + 1, r.bytes.begin() + 128, 'n');
    r.bytes[128] = 'X'; // first byte of the year: never part of the name
    EXPECT_EQ(decodeBahnelement(r).Name, std::string(127, 'n'));
}

} // namespace
} // namespace vantiro

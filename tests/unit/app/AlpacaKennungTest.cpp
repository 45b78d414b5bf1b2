// The Alpaca door's UniqueID: made once, kept in its own file, the same at every start after.

#include "app/AlpacaKennung.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vantiro {
namespace {

TEST(AlpacaKennung, IsMadeOnceAndKept) {
    testing::TempDir dir;
    std::string fehler;
    const std::string erste = alpacaKennung(dir.path().string(), fehler);
    EXPECT_EQ(fehler, "");
    EXPECT_TRUE(alpacaKennungGueltig(erste)) << erste;
    EXPECT_EQ(dir.read(kAlpacaKennungDatei), erste + "\n");
    EXPECT_EQ(alpacaKennung(dir.dir(), fehler), erste); // with the trailing "/" too
    EXPECT_FALSE(dir.exists("Vantiro.ini"));            // the settings' record is not touched
}

TEST(AlpacaKennung, WhatIsNoUuidIsReplaced) {
    for (const std::string inhalt :
         {"", "kaputt\n", "0123456789abcdef0123456789abcdef0123", // no dashes
          "0123456-89ab-4def-8123-456789abcdef\n",                // a dash too early
          "0123456G-89ab-4def-8123-456789abcdef\n"}) {
        testing::TempDir dir;
        dir.write(kAlpacaKennungDatei, inhalt);
        std::string fehler;
        const std::string id = alpacaKennung(dir.path().string(), fehler);
        EXPECT_TRUE(alpacaKennungGueltig(id)) << inhalt;
        EXPECT_EQ(dir.read(kAlpacaKennungDatei), id + "\n") << inhalt;
    }
    for (const std::string id :
         {"0123456a-89ab-4def-8123-456789abcdef", "0123456A-89AB-4DEF-8123-456789ABCDEF"}) {
        testing::TempDir dir; // kept as it is, whoever wrote it
        dir.write(kAlpacaKennungDatei, id + "\r\n");
        std::string fehler;
        EXPECT_EQ(alpacaKennung(dir.path().string(), fehler), id);
    }
}

TEST(AlpacaKennung, AFolderThatCannotTakeItSaysSoAndStillGivesOne) {
    testing::TempDir dir;
    std::string fehler;
    const std::string id = alpacaKennung(dir.file("fehlt"), fehler);
    EXPECT_TRUE(alpacaKennungGueltig(id));
    EXPECT_NE(fehler, "");
}

TEST(AlpacaKennung, NewOnesAreVersion4AndDiffer) {
    std::set<std::string> ids;
    for (int i = 0; i < 100; ++i) {
        const std::string id = alpacaKennungNeu();
        ASSERT_TRUE(alpacaKennungGueltig(id)) << id;
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 100u);
}

} // namespace
} // namespace vantiro

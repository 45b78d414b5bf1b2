// The Alpaca door's pure pieces: form decoding, the value forms, the transaction ids, the
// conversions between the LX200's replies and ASCOM's numbers, and the JSON replies.
#include "control/AlpacaParameter.h"
#include "control/AlpacaJson.h"
#include "control/AlpacaUmrechnung.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantiro::alpaca {
namespace {

// Checks the parsing and formatting functions with fixed inputs, without a server or a telescope.
// The cases follow a request's way through: form text into parameters, parameters into typed
// values, values to and from the LX200's commands and replies, and last the JSON text. Unusable
// input is expected to come back as an empty optional, except for transaction ids, which fall back
// to 0.
TEST(AlpacaParameter, FormDecoding) {
    // The empty piece between the two "&" gives no entry, hence five and not six. "leer" has no
    // "=" and stays with an empty value. A bare "+" becomes a space while "%2B" becomes a real
    // plus, so plus signs must be replaced before the escapes are decoded or kept apart from them.
    const auto p = formLesen("ClientID=12&Name=a%20b+c&&leer&x=%zz%4&Dek=%2B10%C2%B0");
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].name, "ClientID");
    EXPECT_EQ(p[0].wert, "12");
    EXPECT_EQ(p[1].wert, "a b c");
    EXPECT_EQ(p[2].name, "leer");
    EXPECT_EQ(p[2].wert, "");
    EXPECT_EQ(p[3].wert, "%zz%4"); // broken escapes stay as they are
    EXPECT_EQ(p[4].wert, "+10\xC2\xB0");
}

TEST(AlpacaParameter, NamesMatchInAnyCaseOnlyInAGet) {
    const std::vector<Parameter> p = {{"rightascension", "1"}, {"Declination", "2"}};
    // The flag decides the matching: true ignores case, false wants the exact spelling.
    const Parameterliste get(p, true), put(p, false);
    EXPECT_EQ(get.wert("RightAscension"), "1");
    EXPECT_EQ(put.wert("RightAscension"), std::nullopt);
    // True only for a name that is there in another case. An exact match and a name that is
    // missing both give false, so a caller can tell a misspelt parameter from an absent one.
    EXPECT_TRUE(put.andersGeschrieben("RightAscension"));
    EXPECT_EQ(put.wert("Declination"), "2");
    EXPECT_FALSE(put.andersGeschrieben("Declination"));
    EXPECT_FALSE(put.andersGeschrieben("Axis"));
}

TEST(AlpacaParameter, TransactionIds) {
    // The edges are the 32-bit limit and the length: 4294967295 is the largest id and one more
    // gives 0 instead of wrapping round. Ten digits with leading zeros still count as 1, eleven
    // are refused. Signs and trailing blanks are refused as well.
    const struct {
        std::optional<std::string> text;
        std::uint32_t id;
    } faelle[] = {
        {std::nullopt, 0},
        {"", 0},
        {"     ", 0},
        {"67890", 67890},
        {"-67890", 0},
        {"qweqwe", 0},
        {"4294967295", 4294967295u},
        {"4294967296", 0},
        {"+5", 0},
        {"12 ", 0},
        {"00000000001", 0},
        {"0000000001", 1},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(kennung(f.text), f.id) << f.text.value_or("(keins)");
    }
}

TEST(AlpacaParameter, ValueForms) {
    EXPECT_EQ(zahl("12.5"), 12.5);
    EXPECT_EQ(zahl("-1e1"), -10.0);
    EXPECT_EQ(zahl("5"), 5.0);
    // The whole text has to be a finite decimal number. "1e999" has the right form but overflows a
    // double, and "1,5" must not be read as 1.
    for (const char* falsch : {"", " 1", "1,5", "asduio6fghZZ", "nan", "inf", "1e999", "0x10"}) {
        EXPECT_EQ(zahl(falsch), std::nullopt) << falsch;
    }
    EXPECT_EQ(ganzeZahl("-3"), -3);
    // "1.0" is refused although its value is whole, and 99999999999 does not fit into 32 bits.
    for (const char* falsch : {"", "-", "$10", "0x1", " 1", "1.0", "99999999999"}) {
        EXPECT_EQ(ganzeZahl(falsch), std::nullopt) << falsch;
    }
    EXPECT_EQ(wahrheitswert("True"), true);
    EXPECT_EQ(wahrheitswert("FALSE"), false);
    EXPECT_EQ(wahrheitswert("1"), std::nullopt);
    EXPECT_EQ(wahrheitswert(""), std::nullopt);
}

TEST(AlpacaParameter, UtcDates) {
    const UtcZeit z{2022, 12, 4, 17, 45, 31};
    // Fractions of a second are dropped, since UtcZeit ends at whole seconds; the closing Z may be
    // missing.
    EXPECT_EQ(utcLesen("2022-12-04T17:45:31.1234567Z"), z);
    EXPECT_EQ(utcLesen("2022-12-04T17:45:31Z"), z);
    EXPECT_EQ(utcLesen("2022-12-04T17:45:31"), z);
    EXPECT_EQ(utcLesen("2024-02-29T00:00:00Z"), (UtcZeit{2024, 2, 29, 0, 0, 0}));
    // 2023 has no 29 February, hour 24 is out of range, and a point needs digits after it. A zone
    // offset such as +01:00 is refused, not converted.
    for (const char* falsch :
         {"2023-02-29T00:00:00Z", "2022-13-01T00:00:00Z", "2022-12-04 17:45:31",
          "2022-12-04T24:00:00Z", "2022-12-04T17:45:31.Z", "2022-12-04T17:45:31+01:00",
          "asduio6fghZZ", ""}) {
        EXPECT_EQ(utcLesen(falsch), std::nullopt) << falsch;
    }
    EXPECT_EQ(utcText(z), "2022-12-04T17:45:31.0000000Z");
}

// The replies of both precisions, as lx200-protocol's value table gives them.
TEST(AlpacaUmrechnung, RepliesAsNumbers) {
    // The literals are split after \xDF because a hex escape takes in all hex digits that follow,
    // so "\xDF00" would be one oversized character. Hours and degrees exclude each other: a reply
    // that one function reads gives nothing from the other. In "-00" the sign has to survive the
    // zero, giving -0.5 for 30 minutes.
    const struct {
        const char* antwort;
        std::optional<double> stunden, grad;
    } faelle[] = {
        {"05:34:12#", 5 + 34 / 60.0 + 12 / 3600.0, std::nullopt},
        {"05:34.2#", 5 + 34.2 / 60.0, std::nullopt},
        {"23:59:59#", 23 + 59 / 60.0 + 59 / 3600.0, std::nullopt},
        {"24:00:00#", std::nullopt, std::nullopt},
        {"+22\xDF"
         "00:52#",
         std::nullopt, 22 + 52 / 3600.0},
        {"-00\xDF"
         "30:00#",
         std::nullopt, -0.5},
        {"-05\xDF"
         "10#",
         std::nullopt, -(5 + 10 / 60.0)},
        {"105\xDF"
         "21'00#",
         std::nullopt, 105 + 21 / 60.0},
        {"346*36#", std::nullopt, 346.6},
        {"+45\xDF"
         "10'05#",
         std::nullopt, 45 + 10 / 60.0 + 5 / 3600.0},
        {"", std::nullopt, std::nullopt},
        {"+22\xDF"
         "60:00#",
         std::nullopt, std::nullopt},
        {"12:3", std::nullopt, std::nullopt},
    };
    for (const auto& f : faelle) {
        const auto s = stundenAus(f.antwort);
        const auto g = gradAus(f.antwort);
        // These two ASSERTs guard the dereferencing of the expected values below.
        ASSERT_EQ(s.has_value(), f.stunden.has_value()) << f.antwort;
        ASSERT_EQ(g.has_value(), f.grad.has_value()) << f.antwort;
        if (s) {
            EXPECT_NEAR(*s, *f.stunden, 1e-12) << f.antwort;
        }
        if (g) {
            EXPECT_NEAR(*g, *f.grad, 1e-12) << f.antwort;
        }
    }
}

// ASCOM counts longitude east, the LX200 west from 0 to 360.
TEST(AlpacaUmrechnung, Longitudes) {
    const struct {
        double west, ost;
    } faelle[] = {{0, 0}, {346.6, 13.4}, {180, 180}, {90, -90}, {270, 90}, {359.5, 0.5}};
    // East is the negated west value brought into the range up to 180: 346.6 west gives 360 -
    // 346.6 = 13.4, and 90 west gives -90. The half turn stays +180.
    for (const auto& f : faelle) {
        EXPECT_NEAR(laengeOstGrad(f.west), f.ost, 1e-9) << f.west;
        EXPECT_NEAR(laengeWestGrad(f.ost), std::fmod(f.west, 360.0), 1e-9) << f.ost;
    }
    // 13.4 east is 346.6 west, and 0.6 * 60 gives 36 minutes.
    EXPECT_EQ(laengeBefehl(13.4), ":Sg346\xDF"
                                  "36#");
    EXPECT_EQ(laengeBefehl(-0.001), ":Sg000\xDF"
                                    "00#");
    EXPECT_EQ(laengeBefehl(0.001), ":Sg000\xDF"
                                   "00#"); // 359°59.94' rounds to a whole turn
    EXPECT_EQ(laengeBefehl(-180), ":Sg180\xDF"
                                  "00#");
    EXPECT_EQ(breiteBefehl(53.55), ":St+53\xDF"
                                   "33#");
    // 0.9249 * 60 is 55.49, rounded to 55 minutes.
    EXPECT_EQ(breiteBefehl(-33.9249), ":St-33\xDF"
                                      "55#");
    // Once rounded to zero the value is written with a plus, so "-00" is not sent.
    EXPECT_EQ(breiteBefehl(-0.001), ":St+00\xDF"
                                    "00#");
    EXPECT_EQ(breiteBefehl(90), ":St+90\xDF"
                                "00#");
}

// The telescope's local clock and zone (hours to add for UTC) as UTC and back.
TEST(AlpacaUmrechnung, UtcFromTheTelescopesClock) {
    // UTC is local time plus the zone: 14:05:09 and -1 give 13:05:09.
    EXPECT_EQ(utcAus("06/21/01#", "14:05:09#", "-01#"), (UtcZeit{2001, 6, 21, 13, 5, 9}));
    // Two-digit years 92 and 99 belong to the 1900s, 01 and 24 to the 2000s. Here five hours carry
    // the clock over midnight, month and year at once.
    EXPECT_EQ(utcAus("12/31/99#", "20:00:00#", "+05#"), (UtcZeit{2000, 1, 1, 1, 0, 0}));
    EXPECT_EQ(utcAus("03/01/24#", "00:30:00#", "-02#"), (UtcZeit{2024, 2, 29, 22, 30, 0}));
    EXPECT_EQ(utcAus("01/01/92#", "00:00:00#", "+05.5#"), (UtcZeit{1992, 1, 1, 5, 30, 0}));
    EXPECT_EQ(utcAus("02/30/01#", "00:00:00#", "+00#"), std::nullopt);
    EXPECT_EQ(utcAus("06/21/01#", "14:05#", "-01#"), std::nullopt);
    EXPECT_EQ(utcAus("06/21/01#", "14:05:09#", ""), std::nullopt);

    // The way back subtracts the zone: 00:30 - (-1) is 01:30 local time.
    const ZeitBefehle b = zeitBefehle({2000, 1, 1, 0, 30, 0}, -1);
    EXPECT_EQ(b.zeit, ":SL 01:30:00#");
    EXPECT_EQ(b.zone, ":SG -01#");
    EXPECT_EQ(b.datum, ":SC 01/01/00#");
    // 03:00 less five and a half hours is 21:30 on the day before, so the date command must come
    // from the shifted time and not from the UTC date.
    const ZeitBefehle w = zeitBefehle({2000, 1, 1, 3, 0, 0}, 5.5);
    EXPECT_EQ(w.zeit, ":SL 21:30:00#");
    EXPECT_EQ(w.zone, ":SG +05.5#");
    EXPECT_EQ(w.datum, ":SC 12/31/99#");
}

TEST(AlpacaJson, Replies) {
    EXPECT_EQ(jsonZahl(5.57), "5.57");
    // Negative zero loses its sign, and NaN becomes null because JSON has no number for it.
    EXPECT_EQ(jsonZahl(-0.0), "0");
    EXPECT_EQ(jsonZahl(NAN), "null");
    // The text given to mit() goes into the reply as raw JSON, so true stands without quotes.
    EXPECT_EQ(antwortText(Ergebnis::mit("true"), 4294967295u, 1),
              "{\"Value\":true,\"ClientTransactionID\":4294967295,\"ServerTransactionID\":1,"
              "\"ErrorNumber\":0,\"ErrorMessage\":\"\"}");
    // A failure leaves out Value, writes 0x40B in decimal as 1035 and escapes the quotes in the
    // message.
    EXPECT_EQ(antwortText(Ergebnis::fehlschlag(0x40B, "Objekt \"x\""), 0, 2),
              "{\"ClientTransactionID\":0,\"ServerTransactionID\":2,\"ErrorNumber\":1035,"
              "\"ErrorMessage\":\"Objekt \\\"x\\\"\"}");
}

} // namespace
} // namespace vantiro::alpaca

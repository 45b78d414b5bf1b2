/*
 * Supplies the star list and the dialog that offers it. The list is one shared constant that
 * sternliste() builds on its first call, and each dialog fills its combo box from it while being
 * constructed. What links a choice to the catalogue is the position alone, so the order of the
 * entries is data just as much as their texts are. The dialog converts nothing itself: whoever
 * reads the selection has to turn it into a number by counting from 1.
 */
#include "panel/SternauswahlUnit.h"

namespace vantiro {

// Position n stands at vector index n - 1: ALPHERATZ has index 0 and number 1, Sigma Oct index 350
// and number 351. Inserting, removing or sorting entries gives other stars the wrong number: one
// more entry before "ANKAA, Alpha Phe" would move it from 5 to 6 and everything after it likewise.
// A lost comma does similar harm without a compile error, because C++ joins neighbouring string
// literals: two entries become one and the rest move down by one. The position comments at the
// line ends help to find such a slip.
const std::vector<std::string>& sternliste() {
    // clang-format off
    // Each line begins with the position its comment gives.
    static const std::vector<std::string> liste{
    "ALPHERATZ, Alpha And", "CAPH, Beta Cas", "ALGENIB, Gamma Peg", "Beta Hyi", // 1
    "ANKAA, Alpha Phe", "Delta And", "SHEDIR, Alpha Cas", "DIPHDA, Beta Cet", // 5
    "MARJ, Gamma Cas", "Beta Phe", "MIRACH, Beta And", "RUCHBAH, Delta Cas", // 9
    "ACHERNAR, Alpha Eri", "SHARATAN, Beta Ari", "Alpha Hyi", "ALAMAK, Gamma And", // 13
    "HAMAL, Alpha Ari", "Beta Tri", "POLARIS, Alpha UMi", "MIRA, Omikron Cet", // 17
    "ACAMAR, Theta Eri", "MENKAR, Alpha Cet", "Gamma Per", "ALGOL, Beta Per", // 21
    "MIRPHAK, Alpha Per", "Delta Per", "ALCYONE, Eta Tau", "Gamma Hyi", "Zeta Per", // 25
    "Epsilon Per", "ZAURAK, Gamma Eri", "Alpha Dor", "ALDEBARAN, Alpha Tau", // 30
    "HASSALEH, Pi 3 Ori", "AYN, Iota Aur", "ANZ, Epsilon Aur", "Epsilon Lep", // 34
    "HOEDUS, Eta Ori", "KURSA, Theta Eri", "My Lep", "RIGEL, Beta Ori", "CAPELLA, Alpha Aur", // 38
    "Eta Ori", "BELLATRIX, Gamma Ori", "ALNATH, Beta Tau", "Beta Lep", "MINTAKA, Delta Ori", // 43
    "ARNEB, Alpha Lep", "NAIR AL SAIF, Iota Ori", "ALNILAM, Epsilon Ori", "Zeta Tau", // 48
    "PHAET, Alpha Col", "ALNITAK, Zeta Ori", "SAIPH, Kappa Ori", "WEZN, Beta Col", // 52
    "BETEIGEUZE, Alpha Ori", "MENKALINAN, Beta Aur", "BOGARDUS, Theta Aur", "PROPUS, Eta Gem", // 56
    "PHURUD, Zeta CMa", "TEJAT, My Gem", "MURZIM, Beta CMa", "CANOPUS, Alpha Car", // 60
    "ALHENA, Gamma Gem", "Ny Pup", "MEBSUTA, Epsilon Gem", "SIRIUS, Alpha CMa", "Alpha Pic", // 64
    "Tau Pup", "ADARA, Epsilon CMa", "Omikron 2 CMa", "WEZEN, Delta CMa", "L2 Pup", "Pi Pup", // 69
    "ALUDRA, Eta CMa", "GOMEISA, Beta CMi", "Sigma Pup", "CASTOR A, Alpha Gem A", // 75
    "CASTOR B, Alpha Gem B", "PROCYON, Alpha CMi", "POLLUX, Beta Gem", "Xi Pup", // 79
    "NAOS, Zeta Pup", "Rho Pup", "Gamma 2 Vel", "AVIOR, Epsilon Car", "Delta Vel", "Zeta Hya", // 83
    "TALITHA, Iota UMa", "SUHAIL, Lambda, Vel", "MIAPLACIDUS, Beta Car", "TURAIS, Iota Car", // 89
    "Alpha Lyn", "Kappa Vel", "ALPHARD, Alpha Hya", "N Vel", "Theta UMa", // 93
    "RAS ELASED AUS, 1 Leo", "Ny Car", "REGULUS, Alpha Leo", "Omega Car", // 98
    "ALGIEBA, Gamma Leo", "TANIA AUSTRALIS, My Uma", "Rho Car", "Theta Car", "My Vel", // 102
    "Ny Hya", "MERAK, Beta UMa", "DUBHE, Alpha UMa", "Psi UMa", "ZOSMA, Delta Leo", // 107
    "CHORT, Theta Leo", "Lambda Cen", "DENEBOLA, Beta Leo", "PHAD, Gamma UMa", "Delta Cen", // 112
    "MINKAR, Epsilon Crv", "Delta Cru", "MEGREZ, Delta UMa", "GIENAH, Gamma Crv", // 117
    "ACRUX A, Alpha Cru A", "ACRUX B, Alpha Cru B", "ALGORAB, Delta Crv", // 121
    "GACRUX, Gamma Cru", "KRAZ, Beta Crv", "Alpha Mus", "Gamma Cen A", "Gamma Cen B", // 124
    "PORRIMA, Gamma Vir", "Beta Mus", "BECRUX, Beta Cru", "ALIOTH, Epsilon UMa", // 129
    "COR CAROLI, Alpha 2 CVn", "VINDEMIATRIX, Epsilon Vir", "Gamma Hya", "Iota Cen", // 133
    "MIZAR, Zeta UMa A", "SPICA, Alpha Vir", "Epsilon Cen", "ALCAID, Eta UMa", "My Cen", // 137
    "MUFRID, Eta Boo", "Zeta Cen", "HADAR, Beta Cen", "Pi Hya", "MENKENT, Theta Cen", // 142
    "ARCTURUS, Alpha Boo", "SEGINUS, Gamma Boo", "Eta Cen", "RIGIL KENTAURUS, Alpha Cen A", // 147
    "Alpha Cen B", "Alpha Lup", "Alpha Cir", "IZAR, Epsilon Boo", // 151
    "ZUBEN ELGENOBI, Alpha Lib A", "KOCAB, Beta UMi", "Beta Lup", "Kappa Cen", // 155
    "BRACHIUM, Sigma Lib", "ZUBEN ELSCHEMALI, Beta Lib", "Gamma TrA", "Delta Lup", // 159
    "PHERKAD, Gamma UMi", "ED ASICH, Iota Dra", "ALPHEKKA, Gamma CrB", "Alpha Lup", // 163
    "UNUKALHAI, Alpha Ser", "Beta TrA", "Pi Sco A", "GAIT, T CrB", "DSCHUBBA, Delta Sco", // 167
    "GRAFFIAS, Beta Sco", "YED PRIOR, Delta Oph", "YED POSTERIOR, Epsilon Oph", // 172
    "ALNIYAT, Sigma Sco", "BOOBOO, Eta Dra", "ANTARES, Alpha Sco", "KORNEPHOROS, Beta Her", // 175
    "Tau Sco", "FIEHT, Zeta Oph", "Zeta Her", "ARTIA, Alpha TrA", "Epsilon Sco", "My 1 Sco", // 179
    "Kappa Oph", "Zeta Ara", "ALDHIBAH, Zeta Dra", "SABIK, Eta Oph", "Eta Sco", // 185
    "RAS ALGETHI, Alpha Her", "SARIN, Delta Her", "Pi Her", "Alpha Oph", "Beta Ara", // 190
    "Gamma Ara", "Ypsilon Sco", "RESTABAN, Beta Dra", "Alpha Ara", "SHAULA, Lambda Sco", // 195
    "RASALHAGUE, Alpha Oph", "SARGAS, Theta Sco", "Kappa Sco", "CEBALRAI, Beta Oph", // 200
    "Iota 1 Sco", "G Sco", "ETAMIN, Gamma Dra", "Ny Oph", "NASH, Gamma 2 Sgr", "Eta Sgr", // 204
    "Delta Sgr", "Eta Ser", "KAUS AUSTRALIS, Epsilon Sgr", "KAUS BOREALIS, Lambda Sgr", // 210
    "VEGA, Alpha Lyr", "Phi Sgr", "NUNKI, Sigma Sgr", "Sulaphat, Gamma Lyr", // 214
    "ASCELLA, Zeta Sgr", "Zeta Aql", "Tau Sgr", "ALBALDAH, Pi Sgr", // 218
    "NODUS SECUNDUS, Delta Dra", "ALBIREO, Beta Cyg", "Delta Cyg", "TARAZED, Gamma Aql", // 222
    "ATAIR, Alpha Aql", "Theta Aql", "DABIH, Beta Cap", "SADR, Gamma Cyg", "Alpha Pav", // 226
    "Alpha Ind", "DENEB, Alpha Cyg", "Epsilon Cyg", "Zeta Cyg", "ALDERAMIN, Alpha Cep", // 231
    "ALPHIRK, Beta Cep", "SADALSUUD, Beta Aqr", "ENIF, Epsilon Peg", "Delta Cap", // 236
    "Gamma Gru", "SADALMELIK, Alpha Aqr", "AL NAIR, Alpha Gru", "Alpha Tuc", "Beta Gru", // 240
    "MATAR, Eta Peg", "SKAT, Delta Aqr", "FOMALHAUT, Alpha PsA", "SCHEAT, Beta Peg", // 245
    "MARKAB, Alpha peg", "ALRAI, Gamma Cep", "ADS 61", "ADS 558", "ADS 588", "ADS 683", // 249
    "ADS 746", "ADS 755", "ADS 899", "ADS 940", "ADS 996", "p Eri", "POLARIS, ADS 1477", // 255
    "ADS 1507", "ADS 1538", "ADS 1563", "ADS 1615", "ADS 1630", "ADS 1697", "ADS 1709", // 262
    "ADS 1860", "ADS 1982", "ADS 2080", "ADS 2416", "ADS 2446", "ADS 2612", "ADS 2616", // 269
    "ADS 2799", "ADS 2850", "ADS 2963", "ADS 2995", "ADS 3082", "ADS 3137", "ADS 3169", // 276
    "ADS 3711", "RIGEL, ADS 3823", "ADS 4179", "Das Trapez in M42, ADS 4186", "ADS 5107", // 283
    "ADS 5400", "ADS 4523", "ADS 5871", "ADS 6117", "ADS 6175", "ADS 6650", "ADS 7307", // 288
    "ADS 7704", "ADS 7724", "ADS 8119", "ADS 8197", "ADS 8489", "ADS 8539", "Alpha Cru", // 295
    "ADS 8600", "ADS 8630", "ADS 8695", "ADS 8891", "ADS 9031", "ADS 9182", "ADS 9229", // 302
    "Alpha Cen", "ADS 9343", "ADS 9372", "ADS 9413", "ADS 9418", "ADS 9578", "ADS 9617", // 309
    "ADS 9626", "ADS 9701", "ADS 9737", "ADS 9909", "ADS 9979", "ANTARES, ADS 10074", // 316
    "ADS 10075", "ADS 10087", "ADS 10279", "ADS 10345", "ADS 10417", "ADS 10418", // 322
    "ADS 10526", "ADS 10993", "ADS 11005", "ADS 11046", "ADS 11334", "ADS 11483", // 328
    "ADS 11635", "ADS 11635", "ADS 11871", "Gamma CrA", "ADS 12447", "ADS 12540", // 334
    "ADS 12889", "Beta Cap", "ADS 14279", "ADS 14296", "ADS 14499", "ADS 14556", "ADS 14636", // 340
    "ADS 15971", "ADS 15972", "ADS 16057", "ADS 16836", "Sigma Oct", // 347
    };
    // clang-format on
    return liste;
}

// Neither button gets a handler here, and the class has no click methods of its own. Until onClick
// is set from outside, neither OKButton nor CancelButton does anything through this class, not
// even hide the form.
TSternauswahlForm::TSternauswahlForm()
    : tk::Form("SternauswahlForm", "Auswahl eines Sterns", 289, 97) {
    setBorder(Border::Dialog);
    setMinimizeBox(false);
    setStayOnTop(true);
    // The whole list goes in unsorted and unfiltered, so that a position in the box can be turned
    // back into a catalogue number. A sorted or shortened list here would need its own table from
    // position to number.
    SternComboBox.setItems(sternliste()); // nothing selected
}

void TSternauswahlForm::FormCreate() {}

} // namespace vantiro

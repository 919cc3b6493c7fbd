/*
 * Builds at compile time one record for each year from 1990 to 2022, with that year's form and
 * table names, switches and limits, and answers lookups by year. A single running record is
 * carried through the years: each block first writes out the years before its own, then changes
 * what differs, so a value lasts until a later block replaces it and the blocks must stay in
 * ascending order. Lookups index the finished table by distance from its first year, with a
 * separate record for years past the end. A second constant list answers whether a form is among
 * the unavailable ones. What is returned by reference, pointer or span refers to constants, so
 * callers never free it.
 */
#include "platform/years/evtabla.h"

#include <algorithm>
#include <array>

namespace vexo::years {

namespace {

using G = Generacio;

// A year's names that differ from the year before's: a name given (an empty one too) replaces
// the one before; a name left out (a null view) stays.
constexpr void valt(std::string_view& nev, std::string_view uj) {
    // The test is on the pointer, not the length: "" has a non-null pointer and so clears the
    // name, while a default-made view has a null one and changes nothing.
    if (uj.data()) nev = uj;
}

// Lays the names of a partly filled record over the running one, member by member. It carries
// names alone: flags, numbers, generacio, kapuk and menu_urlapok set in `d` are ignored, which is
// why the year blocks assign those directly to `e`.
constexpr void valt(Ev& e, const Ev& d) {
    // A name member has to be in this list to be changed through valt; one left out compiles
    // without complaint, but its new value never reaches the table.
    for (auto m : {&Ev::berb, &Ev::torzs, &Ev::hozott, &Ev::berbea, &Ev::berstat, &Ev::bevallas, &Ev::lista,
                   &Ev::igazolas, &Ev::adatlap, &Ev::afa_rovat_oszlop, &Ev::afa_sortabla, &Ev::igazolap, &Ev::oepb,
                   &Ev::kulonadoig, &Ev::m30, &Ev::bertabla, &Ev::kiesokodok, &Ev::lista_beallitas,
                   &Ev::idoszak_beallitas, &Ev::osszesito_beallitas, &Ev::afabevallas, &Ev::afaosszesito,
                   &Ev::partnerossz, &Ev::afakulcsok, &Ev::jovedelemsorok, &Ev::allampolgarsag, &Ev::halasztas_mezo,
                   &Ev::egysz_napbev, &Ev::egysz_igazolas, &Ev::kilepok_urlap, &Ev::masodik_felev_urlap,
                   &Ev::jogcim_tabla, &Ev::nypjvk_tabla, &Ev::alkmin_tabla, &Ev::szjasav_tabla, &Ev::szjasav2_tabla,
                   &Ev::csaladi_tabla, &Ev::belyegsav_tabla})
        valt(e.*m, d.*m);
    // The nested groups are merged one member at a time too, so a year can change a single print
    // form and keep the others. Assigning the whole group would blank the names that were left
    // out.
    for (auto m : {&ListaNyomtatvanyok::karton, &ListaNyomtatvanyok::kartonsablon, &ListaNyomtatvanyok::felbi,
                   &ListaNyomtatvanyok::bertik, &ListaNyomtatvanyok::berlist})
        valt(e.nyomtatvanyok.*m, d.nyomtatvanyok.*m);
    for (auto m : {&MenuUrlapok::beradatok, &MenuUrlapok::cegtelefon, &MenuUrlapok::reprezentacio, &MenuUrlapok::jogcimek,
                   &MenuUrlapok::egysz_adatok, &MenuUrlapok::egysz_eves, &MenuUrlapok::cegauto_szamf,
                   &MenuUrlapok::cegauto_lista, &MenuUrlapok::cegauto_export, &MenuUrlapok::nyp_alkalmazott,
                   &MenuUrlapok::nyp_egyeni, &MenuUrlapok::nyenyi, &MenuUrlapok::berossz_idoszak,
                   &MenuUrlapok::berossz_havi})
        valt(e.menu.*m, d.menu.*m);
}

// The records, each year taken from the year before with what it changes. A year's own forms of
// the menu start empty each year; the year of the payroll rules is the year's own from 2002, 2001
// before it, and none where the year has no payroll.
constexpr auto kTabla = [] {
    // One slot for each year, 33 in all. A new last year needs this size, a block of its own and
    // the closing tol call changed together, otherwise the check at the end stops the build.
    std::array<Ev, 2022 - 1990 + 1> t{};
    // The 1990 record is given by position, so the order here has to match the member order of Ev.
    // Names that start empty are written as "" to make them known empties, not nulls.
    Ev e{1990, G::G2001, 0, "berb2001", "alkalmbe", "berbhoz", "berbeall", "berstat", "", "", "2005tbig", "adatlap06",
         {"berkart2", "", "berfelbi", "bertiket", "berlist2"},
         {"berbev01", "telberbev", "repiberbev12", "berjogc", "alkmv09", "alkmveveso", "caberbev", "caberlist", "",
          "mnypbev", "20050300", "nyenyi04", "berfelli", "berfel12"},
         CegautoBeallitas | MagannyBevallas, {}, "afabev", "afab2000.dbf",
         "2005igaz", "oepb1", "kulonadoig", ""};
    // Designated initializers must follow the declaration order of the members, here and in the
    // later blocks; a new name goes in at its declared place.
    valt(e, {.bertabla = "ber", .kiesokodok = "kieso09", .afabevallas = "afabeval", .afaosszesito = "afaonyil",
             .partnerossz = "partnerossz", .afakulcsok = "afak.dbf", .jovedelemsorok = "xx08jovt.dbf",
             .allampolgarsag = "allampolg.dbf", .halasztas_mezo = "abnap", .egysz_napbev = "",
             .egysz_igazolas = "alkmvigazol"});
    e.karton_ho0 = e.alkalmi_listazva = e.adojovairas = e.t_betegszabadsag = e.jogcim_szja25 = true;
    // Rows 1990 to 2009 carry this upper bound; the 2010 block replaces it together with the lower
    // one.
    e.berstat_ev_ig = 2009;
    valt(e, {.kilepok_urlap = "", .masodik_felev_urlap = ""});
    // The settings record of the payroll lists, the period summary and the monthly summary.
    auto beallitas = [&](std::string_view nev) { e.lista_beallitas = e.idoszak_beallitas = e.osszesito_beallitas = nev; };
    // Sets all three settings names at once. That holds through 2020; from 2021 the names part, so
    // those blocks set them singly.
    beallitas("berbea01");
    valt(e, {.jogcim_tabla = "jogcim.dbf", .nypjvk_tabla = "nypjvk.dbf",
             .alkmin_tabla = "alkmin.dbf", .szjasav_tabla = "szjas01", .szjasav2_tabla = "", .csaladi_tabla = "csalk01",
             .belyegsav_tabla = ""});
    // Index of the next free row, which at the end is also the number of rows written.
    size_t n = 0;
    // Writes the years before `y` as the record stands; what follows changes `y`.
    auto tol = [&](int y) {
        // Starting from 1990, tol(2000) writes ten rows, 1990 to 1999, and leaves e.ev at 2000.
        // The next call, tol(2002), writes 2000 and 2001. A call for a year already reached writes
        // nothing, so changes placed out of order would land in the wrong rows.
        while (e.ev < y) {
            // Worked out as each row is written, from the generation then in force: 1995 gives
            // 2001, 2005 gives 2005, and a G::Nincs year gives 0.
            e.berev = e.generacio == G::Nincs ? 0 : std::max(e.ev, 2001);
            t[n++] = e;
            ++e.ev;
            // Cleared after the copy, so names assigned below a tol call reach that one year's row
            // and no other: the 2006 pair does not show up in 2007.
            e.menu_urlapok = {};
        }
    };

    tol(2000);
    e.afabevallas = "afabeva2";
    e.kapuk |= AfaSorok;

    tol(2002);
    beallitas("berbea02");
    valt(e, {.szjasav_tabla = "szjas02", .csaladi_tabla = "csalk02"});
    e.generacio = G::G2001_2003;
    // The 2003 block gives no berb, so this name serves 2002 and 2003 alike. In the same way
    // berb2004 also serves 2005.
    valt(e, {.berb = "berb2002"});

    tol(2003);
    beallitas("berbea03");
    valt(e, {.szjasav_tabla = "szjas03", .csaladi_tabla = "csalk03"});

    tol(2004);
    beallitas("berbea04");
    valt(e, {.afakulcsok = "afak04.dbf"});
    valt(e, {.szjasav_tabla = "szjas04", .csaladi_tabla = "csalk04"});
    e.generacio = G::G2004_2005;
    valt(e, {.berb = "berb2004", .hozott = "berbhoz04", .berbea = "berbea04",
             .nyomtatvanyok = {"berkart04", "", "berfelbi04", "bertik04", "berlist04"}});
    // Flags are added with |= so that those of earlier years stay on; each lasts until a block
    // masks it out.
    e.kapuk |= Juttatasok | Nyenyi;
    e.menu_urlapok = {"beraszol", "a2004m"};

    tol(2005);
    // The settings names move on each year while the form in e.berbea need not: in 2005 they
    // become berbea05 but e.berbea is still berbea04. The two are separate members even where the
    // strings agree.
    beallitas("berbea05");
    valt(e, {.szjasav_tabla = "szjas05", .csaladi_tabla = "csalk05"});
    e.menu_urlapok = {"beraszol2005", "a2005m", "astv2005", "2005k81"};

    tol(2006);
    beallitas("berbea06");
    valt(e, {.nypjvk_tabla = "nypjvk06.dbf", .szjasav_tabla = "szjas06", .csaladi_tabla = "csalk06"});
    // This value is borne by the 2006 row alone, in spite of the span in its name; 2004 and 2005
    // keep G2004_2005.
    e.generacio = G::G2004_2006;
    valt(e, {.berb = "berb2006", .berbea = "berbea06",
             .nyomtatvanyok = {"berkart06", "", "berfelbi06", "bertik06", "berlist06"},
             .menu = {.nyp_alkalmazott = "mnypbev06", .nyp_egyeni = "20060300"}});
    e.menu_urlapok = {"2006k81", "06t1031"};

    tol(2007);
    beallitas("berbea07");
    // The 08 in nypjvk08.dbf is not the year it starts: it applies from the 2007 row on and is
    // never replaced.
    valt(e, {.nypjvk_tabla = "nypjvk08.dbf", .szjasav_tabla = "szjas07", .csaladi_tabla = "csalk07"});
    e.generacio = G::G2007;
    valt(e, {.berb = "berb2007", .torzs = "alkalmbe07", .hozott = "berbhoz07", .berbea = "berbea07", .igazolas = "2007tbig"});
    // Masks out one flag and leaves the rest as they were, AfaSorok, Juttatasok and Nyenyi among
    // them.
    e.kapuk &= ~MagannyBevallas;

    tol(2008);
    e.eu_szolg_napi = true;
    beallitas("berbea08");
    valt(e, {.afaosszesito = "afaonyil08", .halasztas_mezo = "abnap08"});
    valt(e, {.alkmin_tabla = "alkmin08.dbf", .szjasav_tabla = "szjas08", .csaladi_tabla = "csalk08"});
    e.generacio = G::G2008;
    valt(e, {.berb = "berb2008", .bevallas = "0808m", .igazolas = "2008tbig"});

    tol(2009);
    e.szkj_negyedev = e.szkj_felev = true;
    e.t_betegszabadsag = false;
    e.egysz_bevallasban = true;
    beallitas("berbea09");
    valt(e, {.afabevallas = "afabeva9", .afaosszesito = "afaonyil09"});
    // A switch meant for one year takes two assignments: on here, off again below tol(2010).
    // Without the second it would stay on in all the later rows.
    e.berlista_honappal = true;
    // szjasav2_tabla has a name in the 2009 row alone; belyegsav_tabla keeps its name through 2010
    // and is emptied in 2011.
    valt(e, {.szjasav_tabla = "szjas09", .szjasav2_tabla = "szjas0907", .csaladi_tabla = "csalk09",
             .belyegsav_tabla = "alkmv09"});
    e.generacio = G::G2009;
    valt(e, {.berb = "berb2009", .torzs = "alkalmbe09", .berbea = "berbea09", .bevallas = "0908m", .lista = "beraszol0908",
             .igazolas = "2009tbig", .nyomtatvanyok = {.karton = "berkart09", .felbi = "berfelbi09"},
             .menu = {.beradatok = "berbev09", .cegauto_export = "0901", .nyenyi = "nyenyi09"},
             .afa_rovat_oszlop = "afabev09", .afa_sortabla = "afab2009.dbf"});
    e.kapuk |= Egyszerusitett | CegautoExport | Szabadsag;

    tol(2010);
    // Rows 2010 to 2019 all carry the same range, 2010 to 2019, and the same berstat10 form. Both
    // change together in 2020, so keep the range and the form name in step.
    e.berstat_ev_tol = 2010;
    e.berstat_ev_ig = 2019;
    e.egysz_osszesito_tol = 4;
    e.mentesido_teljes_datum = true;
    valt(e, {.kilepok_urlap = "berb2010_1"});
    // The limit is 8 in the 2010 row, 1 from 2011 to 2020 and 0 from 2021.
    e.alkalmi_tiltas_tol = 8;
    e.nyp_valtas = true;
    beallitas("berbea10");
    valt(e, {.bertabla = "ber10", .afabevallas = "afabeva10", .afaosszesito = "afaonyil10"});
    e.berlista_honappal = false;
    // The empty string is needed to drop szjas0907; leaving the member out would carry it into
    // 2010 and on.
    valt(e, {.szjasav_tabla = "szjas10", .szjasav2_tabla = "", .csaladi_tabla = "csalk10"});
    e.generacio = G::G2010;
    valt(e, {.berb = "berb2010", .torzs = "alkalmbe10", .hozott = "berbhoz10", .berbea = "berbea10", .berstat = "berstat10",
             .bevallas = "1008m", .lista = "beraszol1008", .igazolas = "2010tbig", .adatlap = "adatlap10",
             .nyomtatvanyok = {"berkart10", "", "berfelbi10", "bertik10", "berlist10"},
             .menu = {.cegtelefon = "telberbev10", .cegauto_szamf = "caberbev10", .cegauto_lista = "caberlist10",
                      .cegauto_export = "1001"},
             .afa_rovat_oszlop = "afabev10", .afa_sortabla = "afab2010.dbf",
             .igazolap = "2010igaz", .kulonadoig = ""});
    e.kapuk &= ~CegautoBeallitas;

    tol(2011);
    e.jogcim_szja25 = false;
    e.egysz_osszesito_tol = 1;
    valt(e, {.kilepok_urlap = ""});
    e.alkalmi_listazva = e.nyp_valtas = false;
    e.alkalmi_tiltas_tol = 1;
    beallitas("berbea11");
    valt(e, {.afabevallas = "afabeva11", .jovedelemsorok = "1108jovt.dbf"});
    // szjasav_tabla stays empty from here to the last row, so code reading it has to cope with an
    // empty name from 2011.
    valt(e, {.szjasav_tabla = "", .csaladi_tabla = "csalk11", .belyegsav_tabla = ""});
    e.generacio = G::G2011;
    valt(e, {.berb = "berb2011", .torzs = "alkalmbe11", .hozott = "berbhoz11", .berbea = "berbea11", .bevallas = "1108m",
             .lista = "beraszol1108", .nyomtatvanyok = {.felbi = "berfelbi11", .bertik = "bertik11"},
             .menu = {.cegtelefon = "telberbev11", .cegauto_export = "1101"},
             .afa_rovat_oszlop = "afabev11", .afa_sortabla = "afab2011.dbf"});

    tol(2012);
    e.szkj_felev = false;
    e.szakkepzes_1212 = true;
    e.szocho = true;
    beallitas("berbea12");
    valt(e, {.afabevallas = "afabeva12", .afaosszesito = "afaonyil12", .allampolgarsag = "allamp2.dbf"});
    e.karton_ho0 = false;
    e.berjegyzek_szocado = true;
    valt(e, {.csaladi_tabla = "csalk12"});
    e.jogcim_eho10 = true;
    e.generacio = G::G2012;
    // Since 2011 names no igazolas, its row still holds 2010tbig; the new certificate starts with
    // 2012.
    valt(e, {.berb = "berb2012", .torzs = "alkalmbe12", .hozott = "berbhoz12", .berbea = "berbea12", .bevallas = "1208m",
             .lista = "beraszol1208", .igazolas = "2012tbig", .adatlap = "adatlap12",
             .nyomtatvanyok = {"berkart12", "", "berfelbi12", "bertik12", "berlist12"},
             .menu = {.cegauto_export = "1201"},
             .afa_rovat_oszlop = "afabev12", .afa_sortabla = "afab2012.dbf", .oepb = "oepb2"});
    e.kapuk |= Reprezentacio;

    tol(2013);
    e.szakkepzes_1212 = false;
    e.kata = true;
    e.adojovairas = false;
    e.torzsszam_szuro = true;
    beallitas("berbea13");
    valt(e, {.afabevallas = "afabeva13", .jovedelemsorok = "1308jovt.dbf"});
    e.uj_osszesito = e.idonyilvantartas = true;
    valt(e, {.jogcim_tabla = "jogcim2.dbf"});
    e.jogcim_eho10 = false;
    e.generacio = G::G2013_2014;
    // The first print form is given empty and the second takes berkart13, so karton gives way to
    // kartonsablon from 2013. Leaving the first out would keep berkart12 beside it. berbea is not
    // named, so berbea12 runs on through 2019.
    valt(e, {.berb = "berb2013", .torzs = "alkalmbe13", .hozott = "berbhoz13", .bevallas = "1308m", .lista = "beraszol1308",
             .igazolas = "2013tbig", .adatlap = "adatlap13",
             .nyomtatvanyok = {"", "berkart13", "berfelbi13", "bertik13", "berlist13"},
             .menu = {.jogcimek = "berjogc2", .berossz_idoszak = "berfelli_2", .berossz_havi = "berfel12_2"}});

    tol(2014);
    e.berlista_egyedi_cim = true;
    e.tavdij_korrekcio = true;
    beallitas("berbea14");
    valt(e, {.afabevallas = "afabeva14"});
    // afab2015.dbf already applies to the 2014 row, whatever its name suggests, and stays in force
    // to the end of the table.
    valt(e, {.berb = "berb2014", .torzs = "alkalmbe14", .hozott = "berbhoz14", .bevallas = "1408m", .lista = "beraszol1408",
             .igazolas = "2014tbig", .adatlap = "adatlap14",
             .nyomtatvanyok = {.felbi = "berfelbi14", .bertik = "bertik14"}, .afa_sortabla = "afab2015.dbf"});

    tol(2015);
    valt(e, {.egysz_napbev = "alkmvbev15"});
    beallitas("berbea15");
    valt(e, {.kiesokodok = "kieso15", .afabevallas = "afabeva15"});

    // No later block sets another generation, so every row from 2015 on gets berev 0. The form
    // names are still filled in for those years; whether a form can be had is a question for
    // nem_elerheto.
    e.generacio = G::Nincs;
    valt(e, {.berb = "berb2015", .torzs = "alkalmbe15", .hozott = "berbhoz15", .bevallas = "", .lista = "beraszol1508",
             .adatlap = "adatlap15", .nyomtatvanyok = {.bertik = "bertik15", .berlist = "berlist15"}});
    // Drops AfaSorok, on since 2000, and adds Ptgszlah, which lasts through 2021.
    e.kapuk = (e.kapuk & ~AfaSorok) | Ptgszlah;

    tol(2016);
    beallitas("berbea16");
    valt(e, {.afabevallas = "afabeva16"});
    valt(e, {.csaladi_tabla = "csalk16"});
    e.jogcim_szja15 = true;
    valt(e, {.berb = "berb2016", .torzs = "alkalmbe16", .hozott = "berbhoz16", .lista = "beraszol1608", .adatlap = "adatlap16",
             .nyomtatvanyok = {.kartonsablon = "berkart16", .felbi = "berfelbi16", .berlist = "berlist16"}});

    tol(2017);
    e.kiva_negyedev = true;
    e.kata_emelt = true;
    valt(e, {.egysz_igazolas = "alkmvigval"});
    beallitas("berbea17");
    valt(e, {.afabevallas = "afabeva17"});
    valt(e, {.jogcim_tabla = "jogcim3.dbf", .csaladi_tabla = "csalk17"});
    // igazolas was last set in 2014, so 2014tbig covers 2014 to 2016 and 2017tbig begins here.
    valt(e, {.berb = "berb2017", .torzs = "alkalmbe17", .hozott = "berbhoz17", .lista = "beraszol1708",
             .igazolas = "2017tbig", .adatlap = "adatlap17",
             .nyomtatvanyok = {.kartonsablon = "berkart17", .felbi = "berfelbi17", .bertik = "bertik17"},
             .menu = {.jogcimek = "berjogc3"}});
    e.tbig_csoportos = true;

    tol(2018);
    beallitas("berbea18");
    valt(e, {.afabevallas = "afabeva18"});
    valt(e, {.csaladi_tabla = "csalk18"});
    valt(e, {.berb = "berb2018", .torzs = "alkalmbe18", .hozott = "berbhoz18", .lista = "beraszol1808",
             .igazolas = "2018tbig", .adatlap = "adatlap18",
             .nyomtatvanyok = {.kartonsablon = "berkart18", .felbi = "berfelbi18"}});
    e.kapuk |= SzepKartya;

    tol(2019);
    e.kiva_bevallas = true;
    e.eho_szazalek_nelkul = true;
    beallitas("berbea19");
    valt(e, {.afabevallas = "afabeva19"});
    valt(e, {.jogcim_tabla = "jogcim4.dbf", .csaladi_tabla = "csalk19"});
    valt(e, {.berb = "berb2019", .torzs = "alkalmbe19", .hozott = "berbhoz19", .lista = "beraszol1908",
             .igazolas = "2019tbig", .adatlap = "adatlap19",
             .nyomtatvanyok = {"", "berkart19", "berfelbi19", "bertik19", "berlist19"},
             .menu = {.jogcimek = "berjogc4", .egysz_eves = "alkmveveso19"}});

    tol(2020);
    e.szkj_negyedev = false;
    // Zero in both ends the range that rows 2010 to 2019 carried.
    e.berstat_ev_tol = e.berstat_ev_ig = 0;
    e.korona_sorok_nullazva = e.ksh1405 = e.tbigazol_szocado_kerdes = true;
    valt(e, {.masodik_felev_urlap = "berb2020_2"});
    e.f8_minden_honap = true;
    beallitas("berbea20");
    valt(e, {.afabevallas = "afabeva20"});
    valt(e, {.csaladi_tabla = ""});
    valt(e, {.berb = "berb2020", .torzs = "alkalmbe20", .hozott = "berbhoz20", .berbea = "berbea20", .berstat = "berstat20",
             .lista = "beraszol2008", .igazolas = "2020tbig", .adatlap = "adatlap20",
             .nyomtatvanyok = {"", "berkart20", "berfelbi20", "bertik20", "berlist20"},
             .igazolap = "2020igaz", .m30 = "m30_2004"});
    e.kapuk |= Koronavirus;

    tol(2021);
    e.korona_sorok_nullazva = e.ksh1405 = false;
    e.bovito_kiegeszites = true;
    valt(e, {.masodik_felev_urlap = ""});
    e.f8_minden_honap = false;
    e.alkalmi_tiltas_tol = 0;
    // beallitas is not used here because idoszak_beallitas must stay at berbea20 while the other
    // two move to berbea21.
    valt(e, {.bertabla = "ber21", .lista_beallitas = "berbea21", .osszesito_beallitas = "berbea21", .afabevallas = "afabeva21",
             .afakulcsok = "afak21.dbf"});
    valt(e, {.berb = "berb2021", .torzs = "alkalmbe21", .hozott = "berbhoz21", .lista = "beraszol2108",
             .nyomtatvanyok = {"", "berkart21", "berfelbi21", "bertik21", "berlist21"},
             .menu = {.beradatok = "berbev21", .cegtelefon = "telberbev21", .reprezentacio = "repiberbev21",
                      .egysz_adatok = "alkmv21"},
             .m30 = ""});
    // Of these three, Szocadokedv is for 2021 alone; Kata40 and JogcimCsere stay on.
    e.kapuk |= Kata40 | Szocadokedv | JogcimCsere;

    tol(2022);
    e.bovito_kiegeszites = false;
    // With lista_beallitas alone changed, the 2022 row holds three different settings names:
    // berbea22 for the lists, berbea20 for the period and berbea21 for the monthly summary.
    valt(e, {.lista_beallitas = "berbea22", .afabevallas = "afabeva22", .partnerossz = "partnerossz22"});
    valt(e, {.berb = "berb2022", .torzs = "alkalmbe22", .hozott = "berbhoz22", .lista = "beraszol2208",
             .nyomtatvanyok = {.felbi = "berfelbi22", .bertik = "bertik22", .berlist = "berlist22"}});
    e.kapuk &= ~(Ptgszlah | Koronavirus | Szocadokedv);

    // Writes the 2022 row. A block's changes reach the table only through the next tol call, so
    // the last block needs this one after it.
    tol(2023);
    // A throw reached during constant evaluation is a compile error, so a wrong number of rows
    // breaks the build and never shows at run time.
    if (n != t.size()) throw "one record a year";
    return t;
}();

// The record the years after the last follow: the last year's, less what that year alone has (its
// own forms of the menu, the partners' summary of 2022, which serves no other year).
constexpr Ev kUtana = [] {
    // ev stays 2022 in this copy, so a caller who asks for 2025 must not read the year back from
    // the record. The first row supplies partnerossz, the name in use from 1990 to 2021.
    Ev e = kTabla.back();
    e.menu_urlapok = {};
    e.partnerossz = kTabla.front().partnerossz;
    return e;
}();

// The forms a row, a year's dispatch or a menu bar names that this version does not have, by
// what they are (README's "What it does not do" gives them with their years).
constexpr NemElerheto kNemElerheto[] = {
    {"berb2015", "the month forms"},
    {"berb2016", "the month forms"},
    {"berb2017", "the month forms"},
    {"berb2018", "the month forms"},
    {"berb2019", "the month forms"},
    {"berb2020", "the month forms"},
    {"berb2020_2", "the month forms"},
    {"berb2021", "the month forms"},
    {"berb2022", "the month forms"},
    {"berbhoz15", "the pay brought forward"},
    {"berbhoz16", "the pay brought forward"},
    {"berbhoz17", "the pay brought forward"},
    {"berbhoz18", "the pay brought forward"},
    {"berbhoz19", "the pay brought forward"},
    {"berbhoz20", "the pay brought forward"},
    {"berbhoz21", "the pay brought forward"},
    {"berbhoz22", "the pay brought forward"},
    {"alkalmbe15", "the employee registers"},
    {"alkalmbe16", "the employee registers"},
    {"alkalmbe17", "the employee registers"},
    {"alkalmbe18", "the employee registers"},
    {"alkalmbe19", "the employee registers"},
    {"alkalmbe21", "the employee registers"},
    {"alkalmbe22", "the employee registers"},
    {"berbea20", "the payroll settings"},
    {"beraszol1508", "the monthly declarations' lists"},
    {"beraszol1508ost", "the monthly declarations' lists"},
    {"beraszol1608", "the monthly declarations' lists"},
    {"beraszol1608ost", "the monthly declarations' lists"},
    {"beraszol1708", "the monthly declarations' lists"},
    {"beraszol1708ost", "the monthly declarations' lists"},
    {"beraszol1808", "the monthly declarations' lists"},
    {"beraszol1808ost", "the monthly declarations' lists"},
    {"beraszol1908", "the monthly declarations' lists"},
    {"beraszol1908ost", "the monthly declarations' lists"},
    {"beraszol2008", "the monthly declarations' lists"},
    {"beraszol2008ost", "the monthly declarations' lists"},
    {"beraszol2108", "the monthly declarations' lists"},
    {"beraszol2108ost", "the monthly declarations' lists"},
    {"beraszol2208", "the monthly declarations' lists"},
    {"beraszol2208ost", "the monthly declarations' lists"},
    {"2017tbig", "the social-security certificates"},
    {"2018tbig", "the social-security certificates"},
    {"2019tbig", "the social-security certificates"},
    {"2020tbig", "the social-security certificates"},
    {"adatlap15", "the annual data sheets"},
    {"adatlap16", "the annual data sheets"},
    {"adatlap17", "the annual data sheets"},
    {"adatlap18", "the annual data sheets"},
    {"adatlap19", "the annual data sheets"},
    {"adatlap20", "the annual data sheets"},
    {"2020igaz", "the certificate of the \"igazolap\" choice"},
    {"ekhoigaz", "the forms of the \"ekhoigazol\" and \"ksh1405\" choices"},
    {"ksh1405", "the forms of the \"ekhoigazol\" and \"ksh1405\" choices"},
    {"afabeva15", "the VAT returns"},
    {"afabeva16", "the VAT returns"},
    {"afabeva17", "the VAT returns"},
    {"afabeva18", "the VAT returns"},
    {"afabeva19", "the VAT returns"},
    {"afabeva20", "the VAT returns"},
    {"afabeva21", "the VAT returns"},
    {"afabeva22", "the VAT returns"},
    {"osaletolt", "the online invoices' download"},
    {"ptgszlahe", "PTGSZLAH"},
    {"partnerokata40", "the summary of the KATA partners (40% tax)"},
    {"berjogcimossz", "the pay-title summaries"},
    {"berjogcimreszl", "the pay-title summaries"},
    {"berutlistszk", "the SZÉP card transfer list"},
    {"berbev21", "the payroll entry, simplified employment's data, company phones and representation"},
    {"alkmv21", "the payroll entry, simplified employment's data, company phones and representation"},
    {"telberbev21", "the payroll entry, simplified employment's data, company phones and representation"},
    {"repiberbev21", "the payroll entry, simplified employment's data, company phones and representation"},
    {"alkmvbev15", "simplified employment's day entry"},
    {"alkmveveso19", "simplified employment's yearly summary"},
    {"berszocadokedv", "the social contribution tax allowances and the pay-title swap"},
    {"berjccsere", "the social contribution tax allowances and the pay-title swap"},
    {"vexoocsop", "the partner-checking service's group check"},
    {"alknykijkorona", "the coronavirus allowances' group setting"},
};

}  // namespace

// Tells whether the year's own menu list holds exactly this form name. An empty name is refused
// before the search, since any entry left blank would compare equal to it.
bool Ev::menu_urlapja(std::string_view nev) const {
    return !nev.empty() && std::find(menu_urlapok.begin(), menu_urlapok.end(), nev) != menu_urlapok.end();
}

// The rows run in ascending order without gaps; the record for years past the last is not among
// them.
std::span<const Ev> tabla() { return kTabla; }

// Finds a year's own row by its distance from 1990, so 2004 is row 14. This relies on the rows
// being consecutive. A year outside the table gives nullptr, which callers have to check.
const Ev* ev(int year) {
    const int i = year - kTabla[0].ev;
    if (i < 0 || size_t(i) >= std::size(kTabla)) return nullptr;
    return &kTabla[i];
}

// Writes a year with leading zeros up to four digits: 7 becomes "0007", 2004 stays as it is, and a
// longer number is not cut. evszam reads back what this gives for 0 to 9999.
std::string szoveg(int y) {
    std::string t = std::to_string(y);
    return std::string(t.size() < 4 ? 4 - t.size() : 0, '0') + t;
}

// Reads a four-digit year with spaces allowed around it: " 2004 " gives 2004, while "204", "20 4"
// and an empty text give 0. Other white space, such as a tab, is not trimmed and also leads to 0.
int evszam(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.size() != 4) return 0;
    int y = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        // Four digits at most reach this, so the value ends no higher than 9999 and cannot
        // overflow.
        y = y * 10 + (c - '0');
    }
    return y;
}

// Gives a record for any year, never null: 1985 gets the 1990 row, 2004 its own, 2030 the record
// kept for later years. The upper end is tested first because ev returns nullptr on both sides,
// and what is left after it can only be too early.
const Ev& legkozelebbi(int y) {
    if (y > utolso_ev()) return kUtana;
    const Ev* e = ev(y);
    return e ? *e : kTabla[0];
}

// Read from the last row, so it follows the table when a year is added.
int utolso_ev() { return kTabla[std::size(kTabla) - 1].ev; }

std::span<const NemElerheto> nem_elerheto() { return kNemElerheto; }

// Looks for an exact match, letter case included, in the list of unavailable forms. False means
// only that the name is not listed, which is also the answer for an empty or unknown name.
bool nem_elerheto(std::string_view urlap) {
    return std::any_of(std::begin(kNemElerheto), std::end(kNemElerheto),
                       [&](const NemElerheto& n) { return n.urlap == urlap; });
}

}  // namespace vexo::years

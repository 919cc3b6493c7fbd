#include "shell/abevexport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "platform/core/safefile.h"
#include "shell/helpers.h"
#include "shell/impfajl.h"

namespace vexo::shell {

namespace {

constexpr const char* kNincsAbev2006 =
    "Az Alapadatok => Beállítások menüpontban megadott helyen nem találtam az ABEV2006 programot! "
    "Ellenőrizze a beállításokat!";
constexpr const char* kNincsAnyk =
    "Az Alapadatok => Beállítások menüpontban megadott helyen nem találtam az ABEVJAVA programot! "
    "Ellenőrizze a beállításokat!";

QString q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Whether the path, as written or with its links resolved, is the folder or lies in it.
bool in_folder(const QFileInfo& file, const std::string& folder) {
    if (text::trim(folder).empty()) return false;
    const QFileInfo dir(q(text::trim(folder)));
    const QString real = dir.canonicalFilePath(), written = QDir::cleanPath(dir.absoluteFilePath());
    auto below = [](const QString& path, const QString& d) { return !d.isEmpty() && (path == d || path.startsWith(d + "/")); };
    const QString path = QDir::cleanPath(file.absoluteFilePath()), canonical = file.canonicalFilePath();
    for (const QString& d : {real, written})
        if (below(path, d) || (!canonical.isEmpty() && below(canonical, d))) return true;
    return false;
}

// The program a setting names, as it may be started: a regular file and no link, outside the
// data folder, owned by the user (or the system) and in folders nobody else may change
// (platform/core/safefile.h). The error names what was refused; a setting that names no file
// of the program gives `nincs`.
Result<std::string> program(const std::string& setting, const std::string& adatmappa, const char* nincs) {
    const std::string path = text::trim(setting);
    if (path.empty()) return Error(ErrorKind::NotFound, nincs);
    const safe::Kind kind = safe::kind_of(QDir::cleanPath(QFileInfo(q(path)).absoluteFilePath()).toStdString());
    if (kind == safe::Kind::Missing || kind == safe::Kind::Folder) return Error(ErrorKind::NotFound, nincs);
    if (kind != safe::Kind::Regular) return Error(ErrorKind::Invalid, "A(z) " + path + " " + safe::kind_text(kind) + ", ezért nem indítom el.");
    if (in_folder(QFileInfo(q(path)), adatmappa)) return Error(ErrorKind::NotFound, nincs);
    auto start = safe::program_to_start(path);
    if (!start && start.error().kind == ErrorKind::NotFound) return Error(ErrorKind::NotFound, nincs);
    return start;
}

// The start script the setting names: the form program's script name, abevjava.jar beside it
// (elsewhere than on Windows), and a program that may be started.
Result<std::string> start_script(const AbevBeallitas& b) {
    QFileInfo f(q(text::trim(b.abevj_kt)));
    bool ok = !text::trim(b.abevj_kt).empty();
    if (ok && b.platform == Platform::Windows) {
        ok = f.fileName().compare("abevjava_start.bat", Qt::CaseInsensitive) == 0;
    } else if (ok) {
        ok = f.fileName() == "abevjava_start" || f.fileName() == "abevjava_start.sh";
    }
    if (!ok) return Error(ErrorKind::NotFound, kNincsAnyk);
    auto script = program(b.abevj_kt, b.adatmappa, kNincsAnyk);
    if (!script || b.platform == Platform::Windows) return script;
    // The script runs the program beside it: that is held to the same rule.
    auto jar = program(QFileInfo(q(*script)).dir().filePath("abevjava.jar").toStdString(), b.adatmappa, kNincsAnyk);
    if (!jar) return jar.error();
    return script;
}

// cmd.exe reads a batch file's arguments again: inside double quotes "&" and blanks are
// safe, a double quote or "%" is not.
bool batch_safe(std::string_view arg) {
    for (char c : arg)
        if (c == '"' || c == '%' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

Status show(const Status& s, Prompter& prompter) {
    if (!s.ok()) prompter.message(Ikon::Figyelmeztetes, "Hiba!", s.error().message);
    return s;
}

Status start_anyk(std::string_view muvelet, std::string_view fajl, const AbevBeallitas& b, Prompter& prompter) {
    auto p = anyk_parancs(b, muvelet, fajl);
    if (!p) return show(p.error(), prompter);
    return show(indit(*p), prompter);
}

}  // namespace

Result<Parancs> anyk_parancs(const AbevBeallitas& b, std::string_view muvelet, std::string_view fajl) {
    auto script = start_script(b);
    if (!script) return script.error();
    std::string arg = "cmd:" + std::string(muvelet) + " " + text::trim(fajl);
    if (b.platform == Platform::Windows && !batch_safe(arg))
        return Error(ErrorKind::Invalid, "A fájl útvonala nem adható át az ABEVJAVA programnak (idézőjel vagy % jel "
                                         "van benne): " + text::trim(fajl));
    return Parancs{*script, {arg}, {}, QFileInfo(q(*script)).absolutePath().toStdString()};
}

Result<std::string> anyk_script_in(std::string_view folder, const AbevBeallitas& b) {
    bool windows = b.platform == Platform::Windows;
    std::string dir = text::trim(folder);
    while (dir.size() > 1 && (dir.back() == '/' || (windows && dir.back() == '\\'))) dir.pop_back();
    if (dir.empty()) return Error(ErrorKind::NotFound, kNincsAnyk);
    const std::vector<std::string> names = windows ? std::vector<std::string>{"ABEVJAVA_START.BAT"}
                                                   : std::vector<std::string>{"abevjava_start", "abevjava_start.sh"};
    Error first(ErrorKind::NotFound, kNincsAnyk);
    for (const auto& name : names) {
        AbevBeallitas c = b;
        c.abevj_kt = dir + (windows ? "\\" : "/") + name;
        auto s = start_script(c);
        if (s) return c.abevj_kt;
        // A script there that may not be started is named, not taken for a missing one.
        if (first.kind == ErrorKind::NotFound) first = s.error();
    }
    return first;
}

bool abev2006_elerheto(const AbevBeallitas& b) {
    return b.platform == Platform::Windows && program(b.abev_kt, b.adatmappa, kNincsAbev2006).ok();
}

Result<Parancs> abev2006_parancs(const AbevBeallitas& b, std::string_view lista) {
    if (b.platform != Platform::Windows) return Error(ErrorKind::NotFound, kNincsAbev2006);
    auto exe = program(b.abev_kt, b.adatmappa, kNincsAbev2006);
    if (!exe) return exe.error();
    return Parancs{*exe, {}, "-i@\"" + text::trim(lista) + "\"", QFileInfo(q(*exe)).absolutePath().toStdString()};
}

Status indit(const Parancs& p) {
    QProcess proc;
    proc.setProgram(q(p.program));
    QStringList args;
    for (auto& a : p.argumentumok) args << q(a);
    proc.setArguments(args);
#ifdef _WIN32
    if (!p.nativ.empty()) proc.setNativeArguments(q(p.nativ));
#endif
    proc.setWorkingDirectory(q(p.mappa));
    proc.setStandardInputFile(QProcess::nullDevice());
    if (!proc.startDetached())
        return Error(ErrorKind::External, "A program nem indítható: " + p.program + " (" + proc.errorString().toStdString() + ")");
    return {};
}

int abevvalaszt(Prompter& prompter) {
    int c = prompter.choose("", {"Exportálás &ABEV2006-ba", "Exportálás ABEV&JAVA-ba", "&Mégsem"}, 2);
    return c == 0 ? 1 : c == 1 ? 2 : 0;
}

Status abevexport(std::string_view file, bool ae2006, bool aejava, const AbevBeallitas& b, Prompter& prompter) {
    int abevtip = 0;
    if (ae2006 && aejava) abevtip = abev2006_elerheto(b) ? abevvalaszt(prompter) : 2;
    else if (ae2006) abevtip = 1;
    else if (aejava) abevtip = 2;
    if (abevtip == 0) return Error(ErrorKind::Cancelled, "");
    if (abevtip == 2) return start_anyk("file.import", file, b, prompter);

    if (auto check = abev2006_parancs(b, ""); !check) return show(check.error(), prompter);
    auto lista = abev2006lista_ment(text::trim(file));
    if (!lista) return show(lista.error(), prompter);
    auto p = abev2006_parancs(b, *lista);
    if (!p) return show(p.error(), prompter);
    return show(indit(*p), prompter);
}

Status abevexport_listaval(std::string_view imp, bool ae2006, const AbevBeallitas& b, Prompter& prompter) {
    const CodePage cp = b.platform == Platform::Windows ? CodePage::Cp1250 : CodePage::Utf8;
    auto lista = abev2006lista_ment(text::trim(imp), cp);
    if (!lista) return show(lista.error(), prompter);
    const int abevtip = ae2006 && abev2006_elerheto(b) ? abevvalaszt(prompter) : 2;
    if (abevtip == 0) return Error(ErrorKind::Cancelled, "");
    if (abevtip == 2) return start_anyk("file.import", *lista, b, prompter);
    auto p = abev2006_parancs(b, *lista);
    if (!p) return show(p.error(), prompter);
    return show(indit(*p), prompter);
}

Status abevmultiexport(std::string_view list, const AbevBeallitas& b, Prompter& prompter) {
    return start_anyk("file.multiimport", list, b, prompter);
}

}  // namespace vexo::shell

// The Windows layer's checks, run under Wine (or on Windows) by tests/windows/run.sh:
//   windows_layer_test.exe <folder of the fixtures, as a Windows path>
// Prints one line per failed check and a closing "N passed, N failed"; exits 1 on any failure.
#include "platform/win32/win_authenticode.h"
#include "platform/win32/win_device_id.h"
#include "platform/win32/win_file_version.h"
#include "platform/win32/win_folders.h"
#include "platform/win32/win_protected_data.h"
#include "platform/win32/win_shell.h"

#include <windows.h>

#include <wincrypt.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Only check() changes these two counters. The closing line prints them, and the exit code follows
// from the failures; a child started by runSelf counts on its own.
int passed = 0;
int failed = 0;

// Converts in two calls: the first asks for the size, the second fills a string of that size.
// Since the length is passed explicitly, no terminator is counted or written.
std::string utf8(const std::wstring& text)
{
    // WideCharToMultiByte treats a length of 0 as an error, so empty text is answered without
    // calling it.
    if (text.empty()) {
        return {};
    }
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// Records one result and carries on, so a single run reports every failed check. The detail
// appears only on failure, but callers build it either way, so building it must also work when the
// value under test is absent.
void check(bool ok, const std::string& what, const std::string& detail = {})
{
    if (ok) {
        ++passed;
        return;
    }
    ++failed;
    std::printf("FAIL %s%s%s\n", what.c_str(), detail.empty() ? "" : ": ", detail.c_str());
    // Flushed at once, so the line is not lost if a later check crashes the program.
    std::fflush(stdout);
}

// The quotes make an empty or space-padded value visible in a failure line.
std::string quoted(const std::wstring& text)
{
    return "\"" + utf8(text) + "\"";
}

// Prints a signed status in the form Windows error codes are usually listed in: the cast to
// unsigned keeps a negative value to eight hex digits. With "0x" and the terminator that takes 11
// of the 16 characters.
std::string hex(long status)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08lx", static_cast<unsigned long>(status));
    return text;
}

// True for folders as well as files, since it only asks whether the path has attributes.
bool fileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Looks every 100 ms and once more after the last sleep, so a file that appears during the final
// pause is still found. With 20000 ms that is up to 200 looks plus the last one.
bool waitForFile(const std::wstring& path, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 100) {
        if (fileExists(path)) {
            return true;
        }
        Sleep(100);
    }
    return fileExists(path);
}

// Answers an empty vector for a file that cannot be opened, the same as for an empty file; callers
// see no separate error.
std::vector<BYTE> readFile(const std::wstring& path)
{
    std::vector<BYTE> bytes;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return bytes;
    }
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    // Shrinks the buffer to what was actually read, so no zero filling is passed on as file
    // content.
    bytes.resize(read);
    CloseHandle(file);
    return bytes;
}

// The test authority, trusted in the current user's root store (of the test's own Wine prefix)
// only between trustTestRoot and distrustTestRoot.
class TestRoot {
public:
    // The certificate is read once, here. If the file is missing the bytes stay empty, and that
    // shows up later as false from trust() or distrust().
    explicit TestRoot(const std::wstring& derPath) : der_(readFile(derPath)) {}

    bool trust() { return change(true); }
    bool distrust() { return change(false); }

private:
    // Adds or removes the certificate in the current user's root store and answers whether the
    // store ended up as asked. Both directions share the certificate context: adding stores it,
    // removing uses it to find the matching entry.
    bool change(bool add)
    {
        const PCCERT_CONTEXT certificate =
            CertCreateCertificateContext(X509_ASN_ENCODING, der_.data(), static_cast<DWORD>(der_.size()));
        if (!certificate) {
            return false;
        }
        // The registry store itself: the system store is a collection over it, and a certificate
        // deleted through the collection stays in the registry under Wine.
        const HCERTSTORE store =
            CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
        // For a removal this stays true when the certificate is not found, so distrust() also
        // succeeds on a store that never had it. The signature checks rely on that, calling it
        // before the first trust().
        bool ok = store != nullptr;
        if (store && add) {
            // Replacing an existing entry lets trust() succeed even if an earlier run left the
            // certificate behind.
            ok = CertAddCertificateContextToStore(store, certificate, CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
        } else if (store) {
            if (const PCCERT_CONTEXT found =
                    CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, certificate, nullptr)) {
                ok = CertDeleteCertificateFromStore(found); // frees `found`
            }
        }
        if (store) {
            CertCloseStore(store, 0);
        }
        CertFreeCertificateContext(certificate);
        return ok;
    }

    std::vector<BYTE> der_;
};

// Runs this program again with the given arguments and answers its exit code.
DWORD runSelf(const std::wstring& arguments)
{
    wchar_t self[MAX_PATH * 2];
    GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    // The program's quoted path goes first because the child reads it as argv[0]; the given
    // arguments then start at argv[1], where wmain looks for its modes.
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own writable buffer,
    // not a constant.
    if (!CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        // A failed start answers 1000 plus the Windows error, for example 1002 when a file is not
        // found, so it cannot pass for the child's 0 or 1.
        return 1000 + GetLastError();
    }
    WaitForSingleObject(process.hProcess, 60000);
    // Stays 999 if the exit code cannot be read. If the child still runs after the 60 seconds,
    // Windows reports 259 instead; neither is taken for success.
    DWORD code = 999;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return code;
}

// The child's side of the untrusted check: 0 when the signature is refused for its root.
int expectUntrusted(const std::wstring& path)
{
    const win32::SignatureCheck check = win32::verifyAuthenticode(path);
    std::printf("untrusted check: %s\n", hex(check.status).c_str());
    // All three must hold: not valid, no signer named, and exactly the untrusted-root status. A
    // refusal for another reason, such as a missing file, answers 1 and fails the parent's check.
    return !check.valid && check.signer.empty() && check.status == static_cast<long>(CERT_E_UNTRUSTEDROOT) ? 0 : 1;
}

// Paths of the prepared files, all below the folder given on the command line. wmain fills both
// fields before any check uses them.
struct Fixtures {
    std::wstring folder;
    std::wstring cyrillic; // ШТРИХ-М\ШТРИХ-ПРИНТ, the vendor's folder in its own letters

    std::wstring at(const wchar_t* name) const { return folder + L"\\" + name; }
};

// Runs each path through the version reader. The first three must give the same values, so signing
// a program or putting it under a Cyrillic path may not change what is read; the last three must
// give nothing.
void versionInformation(const Fixtures& fx)
{
    struct Case {
        const char* what;
        std::wstring path;
        bool hasVersion;
    };
    const std::vector<Case> cases = {
        {"a program with a version resource", fx.at(L"versioned.exe"), true},
        {"the same program signed", fx.at(L"signed.exe"), true},
        {"the same program under a Cyrillic path", fx.cyrillic + L"\\TestLP.exe", true},
        {"a program without a version resource", fx.at(L"plain.exe"), false},
        {"a missing file", fx.at(L"missing.exe"), false},
        {"a folder", fx.folder, false},
    };
    for (const Case& c : cases) {
        const std::optional<win32::FileVersionInfo> info = win32::fileVersionInfo(c.path);
        check(info.has_value() == c.hasVersion, std::string("version information of ") + c.what,
              info ? "found one" : "found none");
        // Without information there are no fields to compare. If some was found where none was
        // expected, the check above has already failed and the fields are skipped too.
        if (!info || !c.hasVersion) {
            continue;
        }
        const std::string of = std::string(" of ") + c.what;
        check(win32::versionText(info->fixedFileVersion) == L"1.2.3.4", "fixed file version" + of,
              quoted(win32::versionText(info->fixedFileVersion)));
        check(win32::versionText(info->fixedProductVersion) == L"5.6.7.8", "fixed product version" + of,
              quoted(win32::versionText(info->fixedProductVersion)));
        // The Cyrillic letters are written as escapes, so the comparison does not depend on the
        // encoding the compiler assumes for the source.
        check(info->productName == L"\u0428\u0422\u0420\u0418\u0425-\u041F\u0420\u0418\u041D\u0422",
              "product name" + of, quoted(info->productName));
        check(info->productVersion == L"5.6.7-test", "product version" + of, quoted(info->productVersion));
        check(info->companyName == L"\u0428\u0422\u0420\u0418\u0425-\u041C", "company name" + of,
              quoted(info->companyName));
        check(info->fileVersion == L"1.2.3.4", "file version text" + of, quoted(info->fileVersion));
        check(info->fileDescription == L"Test label program", "file description" + of, quoted(info->fileDescription));
        check(info->originalFilename == L"TestLP.exe", "original file name" + of, quoted(info->originalFilename));
    }
}

void folders()
{
    const std::vector<std::wstring> found = win32::programFilesFolders();
    check(!found.empty(), "program-files folders are found");
    bool plain = false;
    for (const std::wstring& folder : found) {
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        // The first half is needed: INVALID_FILE_ATTRIBUTES has every bit set, so the directory
        // bit alone would also pass for a missing path.
        check(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY),
              "program-files folder exists", quoted(folder));
        check(std::count(found.begin(), found.end(), folder) == 1, "program-files folder listed once", quoted(folder));
        // Looks for a colon and backslash after the first character, as in "C:\Program Files". The
        // length test keeps substr in range and rules out a bare "C:\". One such folder is enough.
        plain = plain || (folder.size() > 3 && folder.substr(1, 2) == L":\\");
    }
    check(plain, "program-files folders are absolute paths with a drive");
    // The 64-bit program reads the 64-bit folder first, as the scale settings expect of it.
    wchar_t expected[MAX_PATH];
    // If the variable is not set, Windows leaves the text "%ProgramW6432%" as it is, and the
    // comparison below then fails. Letter case is ignored there.
    ExpandEnvironmentStringsW(L"%ProgramW6432%", expected, MAX_PATH);
    check(!found.empty() && lstrcmpiW(found.front().c_str(), expected) == 0, "64-bit program files come first",
          found.empty() ? "" : quoted(found.front()) + " vs " + quoted(expected));
}

void deviceId()
{
    const std::optional<std::wstring> first = win32::machineGuid();
    const std::optional<std::wstring> second = win32::machineGuid();
    check(first.has_value(), "the machine GUID is read");
    // A GUID in text form has 32 hex digits in groups of 8-4-4-4-12 with four hyphens, which makes
    // 36 characters and puts the first hyphen at index 8.
    check(first && first->size() == 36 && (*first)[8] == L'-', "the machine GUID has a GUID's form",
          first ? quoted(*first) : "");
    // Two failed reads would also compare equal; the check that the first one has a value covers
    // that case.
    check(first == second, "the machine GUID is the same on every read");
}

void protectedData()
{
    const std::string token = "eyJhbGciOiJIUzI1NiJ9.session-token";
    // Three kinds of data: ordinary text, five bytes with zeros at the start, middle and end that
    // string handling would cut short, and a 64 KiB block.
    std::vector<win32::Bytes> payloads = {
        win32::Bytes(token.begin(), token.end()),
        win32::Bytes{0, 1, 0, 255, 0},
        win32::Bytes(65536, 0x5A),
    };
    for (const win32::Bytes& plain : payloads) {
        const std::string size = std::to_string(plain.size()) + " bytes";
        const std::optional<win32::Bytes> blob = win32::protectForCurrentUser(plain);
        check(blob.has_value(), "protecting " + size);
        if (!blob) {
            continue;
        }
        // Payloads under 8 bytes are excused, because so short a sequence could turn up in the
        // encrypted bytes by chance. Here that applies to the five-byte one.
        check(std::search(blob->begin(), blob->end(), plain.begin(), plain.end()) == blob->end() || plain.size() < 8,
              "the protected blob does not hold the clear bytes of " + size);
        // An empty answer compares unequal to the payload, so a failed unprotect fails this check
        // without being read.
        check(win32::unprotectForCurrentUser(*blob) == plain, "round trip of " + size);

        // Changed in its encrypted data or its signature (the blob's last part), the blob is
        // refused rather than read as other bytes. (Wine leaves some header fields unchecked;
        // Windows checks them too.)
        for (const size_t at : {blob->size() * 3 / 4, blob->size() - 1}) {
            // Each round changes a fresh copy, so exactly one byte differs from the good blob. For
            // a 200-byte blob the positions are 150 and 199.
            win32::Bytes tampered = *blob;
            // Flipping the lowest bit always gives a different byte, whatever was there; writing a
            // fixed value might not.
            tampered[at] ^= 0x01;
            check(!win32::unprotectForCurrentUser(tampered).has_value(),
                  "a blob of " + size + " changed at byte " + std::to_string(at) + " is refused");
        }
        const win32::Bytes truncated(blob->begin(), blob->begin() + blob->size() / 2);
        check(!win32::unprotectForCurrentUser(truncated).has_value(), "a truncated blob of " + size + " is refused");
    }
    check(!win32::unprotectForCurrentUser({}).has_value(), "an empty blob is refused");
    const win32::Bytes clear(token.begin(), token.end());
    check(!win32::unprotectForCurrentUser(clear).has_value(), "clear bytes are not taken for a blob");
}

// The order matters: the root is removed, a child process checks the signed program without it,
// then the root is added and this process does its own checks. Verifying anything here earlier
// could fix the list of roots before the test authority is in it.
void signatures(const Fixtures& fx, TestRoot& root)
{
    const std::wstring publisher = L"Zentrova Test Publisher";
    const std::wstring signedCyrillic =
        fx.cyrillic + L"\\\u0443\u0441\u0442\u0430\u043D\u043E\u0432\u0449\u0438\u043A.exe";

    // A process reads the trusted roots once, when it first checks a chain: the check without
    // the test authority runs in a process of its own, before this one checks anything.
    check(root.distrust(), "the test authority is taken out of the trusted roots");
    // The child goes through wmain's "--untrusted" branch and answers 0 when the refusal was the
    // expected one. The path is quoted so that spaces in it do not split the argument.
    const DWORD untrusted = runSelf(L"--untrusted \"" + fx.at(L"signed.exe") + L"\"");
    check(untrusted == 0, "a signature by an authority this machine does not trust is refused",
          "the check answered " + std::to_string(untrusted));

    // The authority stays trusted after this function returns. installerStart needs it for its one
    // accepted case, and wmain removes it at the end.
    check(root.trust(), "the test authority is trusted");
    struct Case {
        const char* what;
        std::wstring path;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"the signed program", fx.at(L"signed.exe"), true},
        {"the signed program under a Cyrillic path", signedCyrillic, true},
        {"the tampered program", fx.at(L"tampered.exe"), false},
        {"the unsigned program", fx.at(L"versioned.exe"), false},
        {"a program without resources", fx.at(L"plain.exe"), false},
        {"a missing file", fx.at(L"missing.exe"), false},
    };
    for (const Case& c : cases) {
        const win32::SignatureCheck result = win32::verifyAuthenticode(c.path);
        check(result.valid == c.valid, std::string("signature of ") + c.what + (c.valid ? " accepted" : " refused"),
              hex(result.status) + " " + quoted(result.signer));
        // A refused file must name no signer at all, so a caller cannot show a publisher for a
        // signature that did not hold.
        check(result.signer == (c.valid ? publisher : L""), std::string("signer named for ") + c.what,
              quoted(result.signer));
        // Valid and status 0 must go together in both directions, for accepted and refused files
        // alike.
        check(result.valid == (result.status == 0), std::string("status agrees for ") + c.what, hex(result.status));
    }
}

// Works in three passes: clear old marks, attempt every start, then look for the marks. A fixture
// that runs leaves "<its path>.started" beside itself, so the test sees what really ran and not
// only what startInstaller answered.
void installerStart(const Fixtures& fx)
{
    const std::wstring publisher = L"Zentrova Test Publisher";
    const std::wstring signedCyrillic =
        fx.cyrillic + L"\\\u0443\u0441\u0442\u0430\u043D\u043E\u0432\u0449\u0438\u043A.exe";
    struct Case {
        const char* what;
        std::wstring path;
        std::wstring publisher;
        bool starts;
    };
    // Only the first case may start. The second and third use a correctly signed file, so they
    // show that a valid signature is not enough: the publisher must match, and an empty one
    // matches nothing.
    const std::vector<Case> cases = {
        {"the signed installer under a Cyrillic path", signedCyrillic, publisher, true},
        {"a signed installer of another publisher", fx.at(L"signed.exe"), L"Zentrova", false},
        {"a signed installer with no publisher asked", fx.at(L"signed.exe"), L"", false},
        {"the tampered installer", fx.at(L"tampered.exe"), publisher, false},
        {"the unsigned installer", fx.at(L"versioned.exe"), publisher, false},
        {"a missing installer", fx.at(L"missing.exe"), publisher, false},
    };
    for (const Case& c : cases) {
        // A mark left by an earlier run would make a refused installer look as if it had run, or
        // hide that the accepted one did not.
        DeleteFileW((c.path + L".started").c_str());
    }
    for (const Case& c : cases) {
        const win32::InstallerStart start = win32::startInstaller(c.path, c.publisher);
        check(start.started == c.starts, std::string(c.what) + (c.starts ? " is started" : " is not started"),
              hex(start.signature.status) + " error " + std::to_string(start.error));
    }
    // The started one has run by now or soon; the refused ones must not have.
    for (const Case& c : cases) {
        const std::wstring mark = c.path + L".started";
        if (c.starts) {
            // The started program runs on its own, so its mark may come late; up to 20 seconds are
            // allowed. As this case is first in the list, the refused ones are looked at only
            // after that wait.
            check(waitForFile(mark, 20000), std::string(c.what) + " ran");
        } else {
            check(!fileExists(mark), std::string(c.what) + " did not run");
        }
        DeleteFileW(mark.c_str());
    }
}

void browserAddresses()
{
    // Only refusals: a test run must not open a browser.
    for (const wchar_t* address : {L"file:///C:/windows/notepad.exe", L"C:\\windows\\notepad.exe",
                                   L"javascript:alert(1)", L"mailto:someone@example.com", L"", L"https:",
                                   L"https://example.com/a b", L"https://example.com/\n\"x\"", L"ms-settings:"}) {
        // Covers other schemes, a bare local path, an empty text, "https:" with nothing after it,
        // and web addresses containing a space, a line break or quotes.
        check(!win32::openInBrowser(address), "the address " + quoted(address) + " is refused");
    }
}

} // namespace

// Has three modes: "--probe" only shows that the program can run, "--untrusted" is the child side
// of the signature check, and a single folder argument runs all the checks.
int wmain(int argc, wchar_t** argv)
{
    if (argc == 2 && std::wstring(argv[1]) == L"--probe") {
        return 0; // Wine can run a program
    }
    if (argc == 3 && std::wstring(argv[1]) == L"--untrusted") {
        return expectUntrusted(argv[2]);
    }
    if (argc != 2) {
        std::printf("usage: windows_layer_test <fixtures folder>\n");
        // Wrong usage answers 2, so a script can tell it from failed checks, which answer 1.
        return 2;
    }
    Fixtures fx;
    fx.folder = argv[1];
    fx.cyrillic =
        fx.folder +
        L"\\\u0428\u0422\u0420\u0418\u0425-\u041C\\\u0428\u0422\u0420\u0418\u0425-\u041F\u0420\u0418\u041D\u0422";
    TestRoot root(fx.at(L"root.der"));

    versionInformation(fx);
    folders();
    deviceId();
    protectedData();
    // Must come before anything else in this process verifies a signature, and before
    // installerStart, which depends on the authority it leaves trusted.
    signatures(fx, root);
    installerStart(fx);
    browserAddresses();
    // Takes the test authority out again whatever the checks gave, since failures are only counted
    // and do not end the run early.
    root.distrust();

    std::printf("windows layer: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

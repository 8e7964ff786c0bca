#pragma once

#include <QJsonArray>
#include <QString>

#include <functional>
#include <optional>

class Box;
class BoxStore;
class AppPrefStorageService;
struct Globals;

// The names of the local document store the program keeps between runs.
namespace boxes {
inline constexpr const char* incomeData = "incomeData";
inline constexpr const char* incomeDataKey = "storageIncomeData";
inline constexpr const char* libra = "libraBox";
inline constexpr const char* libraKey = "libraList";
inline constexpr const char* barcode = "barcodeBox";
inline constexpr const char* barcodeKey = "filePath";
}  // namespace boxes

// Reads a box value that must hold a JSON array. Absent gives an empty array. Text that is not a
// JSON array also gives an empty array, and is kept aside beside the box so nothing typed is lost.
QJsonArray readArrayValue(Box& box, const QString& key);

// The start-up reads that come before the first frame: pending income rows, configured scales,
// the label template path, the language and the single-title flag.
void readLocalState(const BoxStore& store, const AppPrefStorageService& preferences, Globals& into);

// Everything before the application object exists: the stored session token, whose read is
// started here and may take a round trip to the secret store (AppPrefStorageService::whenLoaded
// tells its end), and the local state above, read at once. done runs at once: the window need not
// wait.
void initApp(const BoxStore& store, AppPrefStorageService& preferences, std::function<void()> done);

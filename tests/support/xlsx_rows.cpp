/*
 * Reads xlsx files by handing a short script to python3, which opens the file as a zip archive and
 * walks its XML. The path travels as an argument of its own, never as part of the script, so
 * blanks and quotes in it need no escaping. The two cell readers print one JSON array per row, and
 * the sheet name comes back as plain bytes.
 */
#include "xlsx_rows.h"

#include <QJsonDocument>
#include <QProcess>
#include <QStringList>

// A cell of type "s" holds an index into the shared texts; other cells are read as numbers. The
// column comes from the reference's first letter, which suits columns A to Z: "G7" gives 6, so a
// row of five cells grows to seven.
QJsonArray xlsxRows(const QString& path)
{
    const QString script = QStringLiteral(R"(
import json, re, sys, zipfile, xml.etree.ElementTree as T
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
shared = [si.findtext('m:t', '', ns) for si in T.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns)]
rows = []
for row in T.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}row' % ns['m']):
    cells = [''] * 5
    for c in row.findall('m:c', ns):
        v = c.findtext('m:v', '', ns)
        i = ord(re.match('[A-Z]', c.get('r')).group()) - ord('A')
        cells += [''] * (i + 1 - len(cells))
        cells[i] = shared[int(v)] if c.get('t') == 's' else float(v)
    rows.append(cells)
print(json.dumps(rows))
)");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    python.waitForFinished(30000);
    // When Python is not there or the script fails, nothing is printed and the parse gives an
    // empty array.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// A cell's style number picks an entry of cellXfs, whose numFmtId picks the code; a cell without a
// style uses entry 0. An id found in neither list shows as "?".
QJsonArray xlsxNumberFormats(const QString& path)
{
    // Excel's own formats are known by number only; a workbook spells out the others.
    const QString script = QStringLiteral(R"(
import json, re, sys, zipfile, xml.etree.ElementTree as T
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
styles = T.fromstring(z.read('xl/styles.xml'))
codes = {0: '', 1: '0', 2: '0.00', 3: '#,##0', 4: '#,##0.00'}
for f in styles.findall('m:numFmts/m:numFmt', ns):
    codes[int(f.get('numFmtId'))] = f.get('formatCode')
xfs = [int(x.get('numFmtId', '0')) for x in styles.findall('m:cellXfs/m:xf', ns)]
rows = []
for row in T.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}row' % ns['m']):
    cells = [''] * 5
    for c in row.findall('m:c', ns):
        i = ord(re.match('[A-Z]', c.get('r')).group()) - ord('A')
        cells += [''] * (i + 1 - len(cells))
        code = codes.get(xfs[int(c.get('s', '0'))], '?')
        cells[i] = '' if code == 'General' else code
    rows.append(cells)
print(json.dumps(rows))
)");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    python.waitForFinished(30000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// The name is written as UTF-8 bytes, so it does not depend on the encoding Python picks for its
// output.
QString xlsxFirstSheetName(const QString& path)
{
    const QString script = QStringLiteral(R"(
import sys, zipfile, xml.etree.ElementTree as T
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
sys.stdout.buffer.write(T.fromstring(z.read('xl/workbook.xml')).find('m:sheets/m:sheet', ns).get('name').encode())
)");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    python.waitForFinished(30000);
    return QString::fromUtf8(python.readAllStandardOutput());
}

/*
 * Turns a field into JSON text and back. The writer leaves out what the reader can restore: a list
 * equal to the one it would repeat, graph picks equal to the table's, first positions equal to the
 * present ones. ReadFieldFile parses the text, checks format and version, lets CJsonScan look for
 * what the parser hides, and then has CFieldReader build the field part by part, each part checked
 * against those before it. A fault found in the scan or the reader is thrown as BadFile and comes
 * back as a message, so a caller gets a whole field or none.
 */
#include "field/fieldfile.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "analysis/collectdots.h"
#include "field/groupfield.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

namespace {

// Keys of the file, in the order QJsonDocument writes them (sorted).
namespace Key {
// The writer and the reader's lists of allowed keys share these names, so changing one here
// changes the format and makes files already written unreadable.
const QString Format = QStringLiteral("format");
const QString Version = QStringLiteral("formatVersion");
const QString Graph = QStringLiteral("graph");
const QString Input = QStringLiteral("input");
const QString Problems = QStringLiteral("problems");
const QString Table = QStringLiteral("table");
const QString Finished = QStringLiteral("finished");
const QString LockedRows = QStringLiteral("lockedRows");
const QString Title = QStringLiteral("title");
const QString Help = QStringLiteral("help");
const QString Picks = QStringLiteral("picks");
const QString Heads = QStringLiteral("heads");
const QString Positions = QStringLiteral("positions");
const QString FirstPositions = QStringLiteral("firstPositions");
const QString Ids = QStringLiteral("ids");
const QString Group = QStringLiteral("group");
const QString Participants = QStringLiteral("participants");
const QString Name = QStringLiteral("name");
const QString Votes = QStringLiteral("votes");
const QString Share = QStringLiteral("share");
const QString Settled = QStringLiteral("settled");
} // namespace Key

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The file's items of the picks, by pick: the texts the cells showed when the format was made.
const std::array<QLatin1String, kPickCount> PickItems = {QLatin1String("0"), QLatin1String("-->"),
                                                         QLatin1String("<--")};

// A list of problems goes in as its texts and, beside them, their identities.
void PutProblems(QJsonObject& object, const CProblemList& problems)
{
    QJsonArray texts;
    QJsonArray ids;
    for (const CProblem& problem : problems) {
        texts.append(FromUtf8(problem.text));
        ids.append(static_cast<qint64>(problem.id));
    }
    object.insert(Key::Problems, texts);
    object.insert(Key::Ids, ids);
}

// One text per row of the lower triangle, the row's items separated by
// single spaces: row 1 is empty, row 2 holds one item, row 3 two, and so on.
QJsonArray PickRows(const CPicks& picks)
{
    QJsonArray rows;
    QString row;
    for (int r = 1; r <= picks.GetProblemCount(); ++r) {
        row.clear();
        // Room enough for the whole row: an item has at most 3 characters and a space follows it.
        // Row 3 may be "--> <--", 7 characters of the 12 reserved.
        row.reserve(4 * r);
        for (int c = 1; c < r; ++c) {
            if (c > 1)
                row += QLatin1Char(' ');
            // The pick's number is its index in PickItems, and PickOf casts the index back to a
            // Pick, so the order of the items must follow the values of the enum.
            row += PickItems[static_cast<std::size_t>(picks.At(r, c))];
        }
        rows.append(row);
    }
    return rows;
}

// No vote of a participant's, no settlement of the group's.
const QLatin1String NoItem("-");

// A group's per-pair values (-1 none, else a pick) in the rows of PickRows.
QJsonArray PairRows(int n, const std::function<int(std::size_t pair)>& value)
{
    QJsonArray rows;
    QString row;
    for (int r = 1; r <= n; ++r) {
        row.clear();
        for (int c = 1; c < r; ++c) {
            if (c > 1)
                row += QLatin1Char(' ');
            const int item = value(CPicks::PairIndex(r, c));
            // "-" is none of the PickItems, which keeps a missing vote apart from a vote for "0".
            row += item < 0 ? NoItem : PickItems[static_cast<std::size_t>(item)];
        }
        rows.append(row);
    }
    return rows;
}

QJsonObject GroupObject(const CProblemField::Group& group)
{
    const CVoteTable& votes = group.votes;
    const std::size_t count = votes.participants.size();
    QJsonArray participants;
    for (std::size_t p = 0; p < count; ++p) {
        QJsonObject participant;
        participant.insert(Key::Name, QString::fromStdString(votes.participants[p]));
        participant.insert(Key::Votes, PairRows(votes.problemCount, [&](std::size_t pair) {
                               // Votes lie pair by pair, with all participants of a pair side by
                               // side: of 3 participants, number 1 has the vote on pair 2 at 2 * 3
                               // + 1 = 7. ReadGroup fills the table by the same formula.
                               return static_cast<int>(votes.votes[pair * count + p]);
                           }));
        participants.append(participant);
    }
    QJsonObject object;
    object.insert(Key::Participants, participants);
    object.insert(Key::Share, votes.share);
    // With nothing settled the key is left out, and ReadGroup then keeps -1 for every pair.
    if (std::ranges::any_of(group.settled, [](signed char settled) { return settled >= 0; }))
        object.insert(Key::Settled, PairRows(votes.problemCount, [&](std::size_t pair) {
                          return static_cast<int>(group.settled[pair]);
                      }));
    return object;
}

QJsonArray PointList(const std::vector<CPoint>& points)
{
    QJsonArray list;
    for (const CPoint& point : points)
        list.append(QJsonArray{point.x, point.y});
    return list;
}

// A text that is not set leaves no key, while an empty text is written as one; OptionalText keeps
// the two apart when reading.
void PutText(QJsonObject& object, const QString& key, const std::optional<std::string>& text)
{
    if (text)
        object.insert(key, FromUtf8(*text));
}

// A file the reader refuses, with the user's words for what is wrong.
struct BadFile {
    QString message;
};

// Ends the reading from any depth: the throw is caught in ReadFieldFile. Since it does not return,
// code after a check may rely on what was checked.
[[noreturn]] void Damaged(const QString& detail)
{
    throw BadFile{Q(Text::FieldFileDamaged).arg(detail)};
}

[[noreturn]] void WrongKind(const QString& path)
{
    Damaged(Q(Text::FieldFileWrongKind).arg(path));
}

// The name of a place as the messages show it: "table" and "picks" give "table.picks", and a key
// of the root object stands alone.
QString Path(const QString& object, const QString& key)
{
    return object.isEmpty() ? key : object + QLatin1Char('.') + key;
}

// What QJsonDocument lets through: a key given twice (it keeps one of them)
// and a text with a NUL in it (which cuts it short on the screen). One pass
// over a text the parser has taken as JSON.
class CJsonScan {
public:
    // Only a reference is kept, so the text must outlive the scan.
    explicit CJsonScan(const QByteArray& text) : m_text(text) {}

    // Walks over brackets, commas and texts and skips the rest. String returns the closing quote,
    // so brackets and commas inside a text are not taken for structure. Nothing is checked for
    // balance or bounds here: the walk relies on the parser having accepted the text.
    void Run()
    {
        for (qsizetype at = 0; at < m_text.size(); ++at) {
            switch (m_text[at]) {
            case '"':
                at = String(at);
                break;
            case '{':
            case '[':
                // ValuePath is asked before the new container is pushed, so it still speaks of the
                // outer one: the object after the key "table" gets the path "table", and an object
                // inside an array gets the path of that array.
                m_open.push_back({m_text[at] == '{', ValuePath(), {}, QString(), m_text[at] == '{'});
                break;
            case '}':
            case ']':
                m_open.pop_back();
                break;
            case ',':
                // In an object a comma is followed by the next key, in an array by a value.
                if (!m_open.empty() && m_open.back().object)
                    m_open.back().expectKey = true;
                break;
            default:
                break;
            }
        }
    }

private:
    // One object or array that is still open, the innermost last in m_open. An array uses only its
    // path; an object also collects the keys seen so far, to notice a repeated one.
    struct Container {
        bool object;
        QString path;
        QSet<QString> keys;
        QString key;
        // True from the opening brace or a comma until the key is read. A text met in that time is
        // a key, and otherwise it is a value.
        bool expectKey;
    };

    // Where the next value stands: the key just read, or the array.
    QString ValuePath() const
    {
        if (m_open.empty())
            return QString();
        const Container& inner = m_open.back();
        return inner.object ? Path(inner.path, inner.key) : inner.path;
    }

    // Reads the text that opens at the quote; returns where it closes.
    qsizetype String(qsizetype quote)
    {
        qsizetype end = quote + 1;
        bool escaped = false;
        bool nul = false;
        for (; m_text[end] != '"'; ++end) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // text. It also keeps an escaped backslash followed by u0000 from counting as a NUL,
            // because the second backslash is never looked at as the start of an escape.
            if (m_text[end] == '\\') {
                escaped = true;
                nul = nul || m_text.mid(end + 1, 5) == "u0000";
                ++end;
            }
            nul = nul || m_text[end] == '\0';
        }
        // Must be settled before expectKey is cleared below.
        const bool isKey = !m_open.empty() && m_open.back().expectKey;
        if (!isKey) {
            if (nul)
                Damaged(Q(Text::FieldFileNul).arg(ValuePath()));
            return end;
        }
        const QByteArray raw = m_text.sliced(quote, end + 1 - quote);
        const QString key = escaped ? QJsonDocument::fromJson('[' + raw + ']').array().at(0).toString()
                                    : QString::fromUtf8(raw.sliced(1, raw.size() - 2));
        Container& object = m_open.back();
        object.expectKey = false;
        object.key = key;
        if (nul)
            Damaged(Q(Text::FieldFileNul).arg(Path(object.path, key)));
        if (object.keys.contains(key))
            Damaged(Q(Text::FieldFileKeyTwice).arg(Path(object.path, key)));
        object.keys.insert(key);
        return end;
    }

    // A reference to the caller's bytes, not a copy; ReadFieldFile keeps them until the scan is
    // done.
    const QByteArray& m_text;
    std::vector<Container> m_open;
};

// Reads the parts of a file's object and checks each against what a
// program of this version writes; the first fault ends the reading.
class CFieldReader {
public:
    explicit CFieldReader(int version) : m_nVersion(version) {}

    // The order matters. The main list comes first because input and table fall back on it when
    // they have none of their own; the table comes before the group, whose rows are counted
    // against it; and the group is applied before the graph is read, since a graph without its own
    // picks takes the table's.
    CProblemField Read(const QJsonObject& root)
    {
        std::vector<QString> keys = Keys({Key::Format, Key::Version, Key::Graph, Key::Input, Key::Problems, Key::Table});
        // In a file of version 1 or 2 a group is an unknown key and is refused by OnlyKeys.
        if (m_nVersion >= 3)
            keys.push_back(Key::Group);
        OnlyKeys(root, QString(), keys);
        CProblemField field;
        field.problems = Problems(root, QString());
        if (root.contains(Key::Input)) {
            field.entry = ReadEntry(Object(root.value(Key::Input), Key::Input), field.problems);
        } else {
            // A field whose entry window was closed: its list as FINISH left it.
            field.entry.problems = field.problems;
            field.entry.lockedRows = static_cast<int>(field.problems.size());
            field.entry.finished = true;
        }
        if (root.contains(Key::Table))
            field.table = ReadTable(Object(root.value(Key::Table), Key::Table), field.problems);
        if (root.contains(Key::Group)) {
            if (!field.table)
                Damaged(Q(Text::FieldFileMissing).arg(Key::Table));
            field.group = ReadGroup(Object(root.value(Key::Group), Key::Group), field.table->picks.GetProblemCount());
            // The table of a group field is what its votes and settlements make it.
            GroupField::Derive(field);
        }
        if (root.contains(Key::Graph))
            field.graph = ReadGraph(Object(root.value(Key::Graph), Key::Graph), field);
        return field;
    }

private:
    // Version 1 files have no identities: a problem is its place in the list.
    std::vector<QString> Keys(std::initializer_list<QString> keys) const
    {
        // Identities are allowed from version 2 on, so in a version 1 file "ids" is refused as
        // unknown wherever this list is used.
        std::vector<QString> all(keys);
        if (m_nVersion > 1)
            all.push_back(Key::Ids);
        return all;
    }

    CProblemList Problems(const QJsonObject& object, const QString& path) const
    {
        const std::vector<std::string> texts =
            Texts(Required(object, path, Key::Problems), Path(path, Key::Problems));
        if (m_nVersion == 1)
            return NumberedProblems(texts);
        const QString idsPath = Path(path, Key::Ids);
        // Texts and identities are two lists side by side, joined by place, so their lengths must
        // agree before the loop reads both.
        const QJsonArray ids = Array(Required(object, path, Key::Ids), idsPath);
        if (ids.size() != static_cast<qsizetype>(texts.size()))
            Damaged(Q(Text::FieldFileIdCount).arg(idsPath).arg(ids.size()).arg(texts.size()));
        CProblemList problems;
        problems.reserve(texts.size());
        std::vector<ProblemId> seen;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            // A value that is not a number becomes NAN, which fails the comparison with its own
            // trunc. The range is tested on the double, before the cast to ProblemId, so 0, 1.5
            // and anything above MaxId are refused.
            const double number = ids.at(static_cast<qsizetype>(k)).toDouble(NAN);
            if (!ids.at(static_cast<qsizetype>(k)).isDouble() || std::trunc(number) != number || number < 1 ||
                number > FieldFile::MaxId)
                WrongKind(idsPath);
            const auto id = static_cast<ProblemId>(number);
            seen.push_back(id);
            problems.push_back({id, texts[k]});
        }
        // Sorting brings equal identities together: 4, 2, 4 becomes 2, 4, 4, and the neighbours 4
        // and 4 are found. Only this copy is sorted; problems keeps the order of the file.
        std::ranges::sort(seen);
        if (std::ranges::adjacent_find(seen) != seen.end())
            Damaged(Q(Text::FieldFileIdTwice).arg(idsPath));
        return problems;
    }

    // A list that is left out is the same as the one it would repeat.
    CProblemList OwnProblems(const QJsonObject& object, const QString& path, const CProblemList& same) const
    {
        if (object.contains(Key::Problems))
            return Problems(object, path);
        // Identities without their texts are half a list, which is refused rather than replaced by
        // the shared one.
        if (object.contains(Key::Ids))
            Damaged(Q(Text::FieldFileMissing).arg(Path(path, Key::Problems)));
        return same;
    }

    CProblemField::Entry ReadEntry(const QJsonObject& object, const CProblemList& problems) const
    {
        OnlyKeys(object, Key::Input,
                 Keys({Key::Finished, Key::Help, Key::LockedRows, Key::Problems, Key::Title}));
        CProblemField::Entry entry;
        entry.problems = OwnProblems(object, Key::Input, problems);
        const QJsonValue finished = Required(object, Key::Input, Key::Finished);
        if (!finished.isBool())
            WrongKind(Path(Key::Input, Key::Finished));
        entry.finished = finished.toBool();
        const auto rows = static_cast<int>(entry.problems.size());
        // Integer lets negative numbers through and limits only the size; the range from 0 to the
        // number of rows is checked next.
        entry.lockedRows = Integer(Required(object, Key::Input, Key::LockedRows), Path(Key::Input, Key::LockedRows));
        // FINISH locks every row; the rows ADD makes after it stay open.
        if (entry.lockedRows < 0 || entry.lockedRows > rows || (entry.finished && entry.lockedRows != rows))
            Damaged(Q(Text::FieldFileLockedRows).arg(entry.lockedRows).arg(rows));
        entry.title = OptionalText(object, Key::Input, Key::Title);
        entry.help = OptionalText(object, Key::Input, Key::Help);
        return entry;
    }

    CProblemField::Table ReadTable(const QJsonObject& object, const CProblemList& problems) const
    {
        OnlyKeys(object, Key::Table,
                 Keys({Key::Heads, Key::Help, Key::Picks, Key::Problems, Key::Title}));
        CProblemField::Table table;
        table.problems = OwnProblems(object, Key::Table, problems);
        // A table opens only for a list with problems in it.
        if (table.problems.empty())
            Damaged(Q(Text::FieldFileEmptyTable));
        const auto n = static_cast<int>(table.problems.size());
        const QJsonArray rows = Array(Required(object, Key::Table, Key::Picks), Path(Key::Table, Key::Picks));
        // Picks takes its size from the number of rows, so this check is what ties the picks to
        // the table's problems.
        if (rows.size() != n)
            Damaged(Q(Text::FieldFilePickRows).arg(rows.size()).arg(n));
        table.picks = Picks(rows, Path(Key::Table, Key::Picks), Q(Text::FieldFilePicksOfTable));
        table.title = OptionalText(object, Key::Table, Key::Title);
        table.help = OptionalText(object, Key::Table, Key::Help);
        if (object.contains(Key::Heads)) {
            const QString path = Path(Key::Table, Key::Heads);
            const QJsonArray heads = Array(object.value(Key::Heads), path);
            // A table of 3 problems needs 7 heads. A null among them is a head that is not set, as
            // the writer puts it, and is kept as an empty optional so that the places of the
            // others do not shift.
            if (heads.size() != 2 * n + 1)
                Damaged(Q(Text::FieldFileHeads).arg(heads.size()).arg(2 * n + 1));
            for (const QJsonValue& head : heads) {
                if (head.isNull())
                    table.heads.emplace_back();
                else if (head.isString())
                    table.heads.emplace_back(head.toString().toStdString());
                else
                    WrongKind(path);
            }
        }
        return table;
    }

    CProblemField::Group ReadGroup(const QJsonObject& object, int n) const
    {
        OnlyKeys(object, Key::Group, {Key::Participants, Key::Settled, Key::Share});
        CProblemField::Group group;
        CVoteTable& votes = group.votes;
        votes.problemCount = n;
        const QString sharePath = Path(Key::Group, Key::Share);
        const QJsonValue share = Required(object, Key::Group, Key::Share);
        // The comparison is written with a negation so that NAN fails it too. A share of 0 is
        // refused, and 1 is allowed.
        votes.share = share.toDouble(NAN);
        if (!share.isDouble() || !(votes.share > 0 && votes.share <= 1))
            Damaged(Q(Text::FieldFileShare).arg(sharePath));
        const QString listPath = Path(Key::Group, Key::Participants);
        const QJsonArray participants = Array(Required(object, Key::Group, Key::Participants), listPath);
        if (participants.isEmpty() || participants.size() > FieldFile::MaxParticipants)
            Damaged(Q(Text::FieldFileParticipants).arg(listPath).arg(FieldFile::MaxParticipants));
        const auto count = static_cast<std::size_t>(participants.size());
        // The picks of n problems are made here only to ask how many pairs they have.
        const std::size_t pairs = CPicks(n).PairCount();
        // Every vote starts as -1, none given. The size covers all pairs for all participants, so
        // the index used below stays inside it.
        votes.votes.assign(pairs * count, -1);
        for (std::size_t p = 0; p < count; ++p) {
            const QJsonObject participant = Object(participants.at(static_cast<qsizetype>(p)), listPath);
            OnlyKeys(participant, listPath, {Key::Name, Key::Votes});
            const QJsonValue name = Required(participant, listPath, Key::Name);
            if (!name.isString())
                WrongKind(Path(listPath, Key::Name));
            votes.participants.push_back(name.toString().toStdString());
            const QString votesPath = Path(listPath, Key::Votes);
            // PairItems knows only pairs; the function given to it adds the participant's place,
            // p, in the layout GroupObject reads.
            PairItems(Array(Required(participant, listPath, Key::Votes), votesPath), n, votesPath,
                      [&](std::size_t pair, signed char vote) { votes.votes[pair * count + p] = vote; });
        }
        // Without the key no pair is settled, which is how the writer leaves out a group that has
        // settled nothing.
        group.settled.assign(pairs, -1);
        if (object.contains(Key::Settled)) {
            const QString path = Path(Key::Group, Key::Settled);
            PairItems(Array(object.value(Key::Settled), path), n, path,
                      [&](std::size_t pair, signed char settled) { group.settled[pair] = settled; });
        }
        return group;
    }

    // Rows as PickRows writes them, with "-" for no vote or no settlement.
    static void PairItems(const QJsonArray& rows, int n, const QString& path,
                          const std::function<void(std::size_t pair, signed char item)>& put)
    {
        // One row is wanted for each problem, the empty first one included: for 3 problems the
        // rows hold 0, 1 and 2 items.
        if (rows.size() != n)
            Damaged(Q(Text::FieldFileGroupRows).arg(path).arg(rows.size()).arg(n));
        for (int r = 1; r <= n; ++r) {
            const QJsonValue value = rows.at(r - 1);
            if (!value.isString())
                WrongKind(path);
            const QString row = value.toString();
            // Splitting an empty text would give one empty item, and row 1 must have none. Items
            // are divided by exactly one space: two in a row make an empty item more, and the
            // count no longer fits.
            const QList<QStringView> items =
                row.isEmpty() ? QList<QStringView>() : QStringView(row).split(QLatin1Char(' '));
            if (items.size() != r - 1)
                Damaged(Q(Text::FieldFileGroupItems).arg(path).arg(r).arg(items.size()).arg(r - 1));
            for (int c = 1; c < r; ++c) {
                const QStringView item = items.at(c - 1);
                const std::optional<Pick> pick = PickOf(item);
                // "-" is tried only after PickOf has found no pick; any other unknown item is
                // refused. Past this check, no pick can only mean "-", stored as -1.
                if (!pick && item != NoItem)
                    Damaged(Q(Text::FieldFileGroupItem).arg(path).arg(r).arg(item.toString()));
                put(CPicks::PairIndex(r, c), static_cast<signed char>(pick ? static_cast<int>(*pick) : -1));
            }
        }
    }

    CProblemField::Graph ReadGraph(const QJsonObject& object, const CProblemField& field) const
    {
        OnlyKeys(object, Key::Graph, Keys({Key::FirstPositions, Key::Picks, Key::Positions, Key::Problems}));
        CProblemField::Graph graph;
        // Version 1 graphs numbered the main list; later ones the table's.
        if (m_nVersion == 1 && object.contains(Key::Problems))
            Damaged(Q(Text::FieldFileUnknown).arg(Path(Key::Graph, Key::Problems)));
        // The fallback has to be the list the writer compares with: the table's when there is a
        // table, else the main one. A different choice would give the vertices the identities of
        // other problems.
        graph.problems =
            OwnProblems(object, Key::Graph, m_nVersion > 1 && field.table ? field.table->problems : field.problems);
        const std::optional<CProblemField::Table>& table = field.table;
        const QString picksPath = Path(Key::Graph, Key::Picks);
        const auto n = static_cast<qsizetype>(graph.problems.size());
        CPicks picks;
        // Without picks of its own the graph was analysed from the table as it stands.
        if (table && !object.contains(Key::Picks)) {
            picks = table->picks;
        } else {
            // Without a table there is nothing to fall back on, so the graph must bring its own
            // picks.
            const QJsonArray rows = Array(Required(object, Key::Graph, Key::Picks), picksPath);
            if (rows.size() != n)
                Damaged(Q(Text::FieldFileGraphPickRows).arg(rows.size()).arg(n));
            picks = Picks(rows, picksPath, Q(Text::FieldFilePicksOfGraph));
        }
        // Arcs of problems the graph does not have would colour its vertices wrongly.
        if (picks.GetProblemCount() != n)
            Damaged(Q(Text::FieldFileGraphPickRows).arg(picks.GetProblemCount()).arg(n));
        // As the analysis makes it.
        CollectDots(picks, graph.dots);

        graph.positions = Points(Required(object, Key::Graph, Key::Positions), Key::Positions, n);
        // The key is left out when both placements are the same, so the present positions serve
        // for both.
        graph.firstPositions = object.contains(Key::FirstPositions)
                                   ? Points(object.value(Key::FirstPositions), Key::FirstPositions, n)
                                   : graph.positions;
        return graph;
    }

    // Vertex centres, at most one for each of the graph's n problems.
    static std::vector<CPoint> Points(const QJsonValue& value, const QString& key, qsizetype n)
    {
        const QString path = Path(Key::Graph, key);
        const QJsonArray points = Array(value, path);
        // Fewer points than problems are accepted here, so positions may be shorter than the list
        // of problems.
        if (points.size() > n)
            Damaged(Q(Text::FieldFileTooManyPoints).arg(path).arg(n));
        std::vector<CPoint> centres;
        centres.reserve(static_cast<std::size_t>(points.size()));
        for (qsizetype k = 0; k < points.size(); ++k) {
            const QJsonValue point = points.at(k);
            // Messages count points from 1, so the first point, k = 0, is reported as 1.
            if (!point.isArray() || point.toArray().size() != 2)
                Damaged(Q(Text::FieldFilePointSize).arg(k + 1));
            const QJsonArray xy = point.toArray();
            centres.push_back({Coordinate(xy.at(0), k), Coordinate(xy.at(1), k)});
        }
        return centres;
    }

    // The number of rows sets the number of problems, and each row r must then hold r - 1 items.
    // Whether that number suits the list is for the caller to check. of says in the message whose
    // picks these are.
    static CPicks Picks(const QJsonArray& rows, const QString& path, const QString& of)
    {
        CPicks picks(static_cast<int>(rows.size()));
        for (int r = 1; r <= picks.GetProblemCount(); ++r) {
            const QJsonValue value = rows.at(r - 1);
            if (!value.isString())
                WrongKind(path);
            const QString row = value.toString();
            // As in PairItems, an empty row must count as no items, not as one empty item.
            const QList<QStringView> items =
                row.isEmpty() ? QList<QStringView>() : QStringView(row).split(QLatin1Char(' '));
            if (items.size() != r - 1)
                Damaged(Q(Text::FieldFilePickCount).arg(r).arg(of).arg(items.size()).arg(r - 1));
            for (int c = 1; c < r; ++c) {
                const QStringView item = items.at(c - 1);
                const std::optional<Pick> pick = PickOf(item);
                // "-" is refused here: it has a meaning only for votes and settlements.
                if (!pick)
                    Damaged(Q(Text::FieldFilePickItem).arg(r).arg(of, item.toString()));
                picks.Set(r, c, *pick);
            }
        }
        return picks;
    }

    // Compares the whole item exactly, so a differently written arrow is no pick. It gives nothing
    // instead of throwing because PairItems still has "-" to try.
    static std::optional<Pick> PickOf(QStringView item)
    {
        for (std::size_t index = 0; index < PickItems.size(); ++index) {
            if (item == PickItems[index])
                return static_cast<Pick>(index);
        }
        return std::nullopt;
    }

    static int Coordinate(const QJsonValue& value, qsizetype k)
    {
        // Only whole numbers within MaxCoordinate on either side of 0 pass. The test is made on
        // the double, since casting a number too large for int would be undefined.
        const double number = value.toDouble(NAN);
        if (!value.isDouble() || std::trunc(number) != number || std::abs(number) > FieldFile::MaxCoordinate)
            Damaged(Q(Text::FieldFilePointRange).arg(k + 1));
        return static_cast<int>(number);
    }

    // A key that is not expected is refused instead of ignored, so a new key in the writer has to
    // be added to the matching list in the reader as well, or its files will not open.
    static void OnlyKeys(const QJsonObject& object, const QString& path, const std::vector<QString>& keys)
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
                Damaged(Q(Text::FieldFileUnknown).arg(Path(path, it.key())));
        }
    }

    // Tells a missing key from one of the wrong kind: this checks only that the key is there, even
    // if its value is null, and the caller checks the kind.
    static QJsonValue Required(const QJsonObject& object, const QString& path, const QString& key)
    {
        if (!object.contains(key))
            Damaged(Q(Text::FieldFileMissing).arg(Path(path, key)));
        return object.value(key);
    }

    static QJsonObject Object(const QJsonValue& value, const QString& path)
    {
        if (!value.isObject())
            WrongKind(path);
        return value.toObject();
    }

    static QJsonArray Array(const QJsonValue& value, const QString& path)
    {
        if (!value.isArray())
            WrongKind(path);
        return value.toArray();
    }

    static std::vector<std::string> Texts(const QJsonValue& value, const QString& path)
    {
        const QJsonArray list = Array(value, path);
        // The limit is checked before room is reserved. It also bounds n for the lists of picks
        // and votes, which grow with the number of pairs.
        if (list.size() > FieldFile::MaxProblems)
            Damaged(Q(Text::FieldFileTooManyProblems).arg(path).arg(FieldFile::MaxProblems));
        std::vector<std::string> texts;
        texts.reserve(static_cast<std::size_t>(list.size()));
        for (const QJsonValue& text : list) {
            if (!text.isString())
                WrongKind(path);
            texts.push_back(text.toString().toStdString());
        }
        return texts;
    }

    // No key means a text that was not set; an empty text in the file stays a text that is set. A
    // null is refused as the wrong kind.
    static std::optional<std::string> OptionalText(const QJsonObject& object, const QString& path, const QString& key)
    {
        if (!object.contains(key))
            return std::nullopt;
        const QJsonValue value = object.value(key);
        if (!value.isString())
            WrongKind(Path(path, key));
        return value.toString().toStdString();
    }

    static int Integer(const QJsonValue& value, const QString& path)
    {
        // Meant for counts of rows, so MaxProblems is limit enough. A negative number within it
        // passes and is left to the caller.
        const double number = value.toDouble(NAN);
        if (!value.isDouble() || std::trunc(number) != number || std::abs(number) > FieldFile::MaxProblems)
            WrongKind(path);
        return static_cast<int>(number);
    }

    // At least 1 and at most FieldFile::Version, as ReadFieldFile checks beforehand. It decides
    // whether identities are expected, whether a group is allowed and which list a graph falls
    // back on.
    int m_nVersion;
};

CFieldFileResult Refused(std::string_view text)
{
    return {std::nullopt, Q(text)};
}

} // namespace

bool IsFieldFileName(const QString& path)
{
    const QString suffix = QLatin1Char('.') + QLatin1String(FieldFile::Suffix);
    // The suffix alone is not a name: something must stand before the dot.
    return path.endsWith(suffix, Qt::CaseInsensitive) && path.size() > suffix.size();
}

QByteArray WriteFieldFile(const CProblemField& field)
{
    QJsonObject root;
    root.insert(Key::Format, QLatin1String(FieldFile::FormatName));
    // A reader refuses a version above its own, so the higher number is given only to a field with
    // a group, the part that needs it.
    root.insert(Key::Version, field.group ? FieldFile::Version : FieldFile::VersionWithoutGroup);
    PutProblems(root, field.problems);
    // A list the same as the one it would repeat is not written twice, nor picks the same as the table's.
    const CProblemField::Entry& entry = field.entry;
    QJsonObject input;
    input.insert(Key::Finished, entry.finished);
    input.insert(Key::LockedRows, entry.lockedRows);
    // The comparison takes whole problems, so OwnProblems can put the main list here when it finds
    // none. The table below and the graph follow the same rule.
    if (entry.problems != field.problems)
        PutProblems(input, entry.problems);
    PutText(input, Key::Title, entry.title);
    PutText(input, Key::Help, entry.help);
    root.insert(Key::Input, input);
    if (field.table) {
        const CProblemField::Table& table = *field.table;
        QJsonObject object;
        if (table.problems != field.problems)
            PutProblems(object, table.problems);
        object.insert(Key::Picks, PickRows(table.picks));
        PutText(object, Key::Title, table.title);
        PutText(object, Key::Help, table.help);
        if (!table.heads.empty()) {
            QJsonArray heads;
            // A head that is not set goes in as null to hold its place, since the reader goes by
            // the count and the order.
            for (const std::optional<std::string>& head : table.heads)
                heads.append(head ? QJsonValue(FromUtf8(*head)) : QJsonValue());
            object.insert(Key::Heads, heads);
        }
        root.insert(Key::Table, object);
    }
    if (field.graph) {
        QJsonObject graph;
        // The graph is compared with the table's list when there is one, which must stay the same
        // choice as in ReadGraph.
        if (field.graph->problems != (field.table ? field.table->problems : field.problems))
            PutProblems(graph, field.graph->problems);
        std::vector<CDot> tableDots;
        if (field.table)
            CollectDots(field.table->picks, tableDots);
        // A graph analysed before later picks in the table differs from it in its dots and has to
        // carry its own picks; otherwise reading would rebuild it from the newer table.
        if (!field.table || tableDots != field.graph->dots)
            graph.insert(Key::Picks, PickRows(PicksOfDots(field.graph->dots).value_or(CPicks())));
        graph.insert(Key::Positions, PointList(field.graph->positions));
        if (field.graph->firstPositions != field.graph->positions)
            graph.insert(Key::FirstPositions, PointList(field.graph->firstPositions));
        root.insert(Key::Graph, graph);
    }
    if (field.group)
        root.insert(Key::Group, GroupObject(*field.group));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The checks go from the outside in: empty, not JSON, not a field, too new, and only then damaged.
// Each refusal can so name the plainest reason, and a file from elsewhere is not reported as a
// damaged field.
CFieldFileResult ReadFieldFile(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return Refused(Text::FieldFileEmpty);
    // An editor may put a byte order mark in front.
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        // A file cut short begins like one and breaks off in its last value.
        const QByteArray rest = text.mid(error.offset);
        // A cut is told from other faults by the kind of error, or by no bracket, comma, colon or
        // quote following it: {"a": tru breaks off in its last value and counts as cut, while the
        // same fault with more members after it does not. Garbage at the end is left out, because
        // there the first value was complete.
        const bool cut = text.trimmed().startsWith('{') && error.error != QJsonParseError::GarbageAtEnd &&
                         (error.error == QJsonParseError::UnterminatedObject ||
                          error.error == QJsonParseError::UnterminatedArray ||
                          error.error == QJsonParseError::UnterminatedString ||
                          std::none_of(rest.begin(), rest.end(), [](char c) { return std::strchr("{}[],:\"", c); }));
        if (cut)
            return Refused(Text::FieldFileTruncated);
        return {std::nullopt, Q(Text::FieldFileNotJson).arg(error.offset)};
    }
    const QJsonObject root = document.object();
    // A document that is no object gives an empty root, so looking up the format in it is
    // harmless.
    if (!document.isObject() || root.value(Key::Format) != QLatin1String(FieldFile::FormatName))
        return Refused(Text::FieldFileNotField);
    // A newer file is refused before any of it is read.
    const QJsonValue version = root.value(Key::Version);
    // Read as a double, so that a version too large for int is still seen as a newer one and not
    // as a wrong value.
    const double number = version.toDouble(NAN);
    const bool whole = version.isDouble() && std::isfinite(number) && std::trunc(number) == number;
    // The third value is set to true only here, which lets the caller tell a newer file from a
    // damaged one.
    if (whole && number > FieldFile::Version)
        return {std::nullopt, Q(Text::FieldFileNewer).arg(QString::number(number, 'f', 0)).arg(FieldFile::Version), true};
    // Damaged and WrongKind throw, so even the checks of the version must stand inside the try.
    try {
        if (!root.contains(Key::Version))
            Damaged(Q(Text::FieldFileMissing).arg(Key::Version));
        if (!whole || number < 1)
            WrongKind(Key::Version);
        // The scan reads the text and not root, where a repeated key has already been reduced to
        // one. It has to come after the parse has succeeded, since it relies on well-formed JSON.
        CJsonScan(text).Run();
        // The checks above leave a whole number from 1 to FieldFile::Version, so toInt gives it
        // exactly.
        return {CFieldReader(version.toInt()).Read(root), QString()};
    } catch (const BadFile& bad) {
        return {std::nullopt, bad.message};
    }
}

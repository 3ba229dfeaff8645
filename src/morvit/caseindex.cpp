#include "caseindex.h"

#include "morviterror.h"
#include "sqlitestatement.h"
#include "sqlstatement.h"
#include "writetransaction.h"

#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#ifdef Q_OS_LINUX
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Morvit {

namespace {

const QString kWhat = QStringLiteral("Reading the object's cases");
const QString kCountSql = QStringLiteral("SELECT count(*) FROM object_case");
const QString kListSql = QStringLiteral("SELECT oc.oid, c.id, c.name FROM object_case oc "
                                        "JOIN design_case c ON c.id = oc.case_id ORDER BY oc.seq");
// The same join made here: each table read straight through once, rather than a look-up
// of the case for every object's link to it.
const QString kNamesSql = QStringLiteral("SELECT id, name FROM design_case ORDER BY id");
const QString kLinksSql = QStringLiteral("SELECT oid, case_id FROM object_case ORDER BY seq");
// Every object, so that one without cases is told from one the workspace does not hold.
const QString kObjectsSql = QStringLiteral("SELECT oid FROM object ORDER BY oid");
constexpr size_t kHeaderBytes = 100;

// Ends a read transaction however the reading ends; a failed COMMIT of a read changes
// nothing, so it is rolled back quietly.
class ReadTransaction {
public:
    explicit ReadTransaction(QSqlDatabase &db) : m_db(db)
    {
        QSqlQuery begin(m_db);
        m_open = begin.exec(QStringLiteral("BEGIN"));
    }
    ~ReadTransaction()
    {
        if (!m_open)
            return;
        QSqlQuery end(m_db);
        if (!end.exec(QStringLiteral("COMMIT")))
            end.exec(QStringLiteral("ROLLBACK"));
    }
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

    // BEGIN fails only inside a transaction of this connection.
    bool Open() const { return m_open; }

private:
    QSqlDatabase &m_db;
    bool m_open = false;
};

struct BytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

} // namespace

// Prepared once per connection handle; stepping them through SQLite spares the QVariant
// that QtSql makes of every value.
struct CaseIndex::Native {
    explicit Native(sqlite3 *handle)
        : Handle(handle),
          Names(handle, kNamesSql, kWhat),
          Links(handle, kLinksSql, kWhat),
          Objects(handle, kObjectsSql, kWhat)
    {
    }
    sqlite3 *Handle;
    SqliteStatement Names;
    SqliteStatement Links;
    SqliteStatement Objects;
};

FileChangeCounter::FileChangeCounter(const QString &path)
{
#ifdef Q_OS_LINUX
    // Mapped through a descriptor of the file that is open already (SQLite's own): closing
    // a descriptor of our own would drop every lock the process holds on the file. The
    // mapping outlives the descriptor.
    struct stat target;
    if (::stat(QFile::encodeName(path).constData(), &target) != 0 || !S_ISREG(target.st_mode)
        || target.st_size < off_t(kHeaderBytes))
        return;
    DIR *descriptors = ::opendir("/proc/self/fd");
    if (!descriptors)
        return;
    while (const dirent *entry = ::readdir(descriptors)) {
        char *end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        struct stat st;
        if (end == entry->d_name || *end != '\0' || ::fstat(int(fd), &st) != 0
            || st.st_dev != target.st_dev || st.st_ino != target.st_ino)
            continue;
        const int mode = ::fcntl(int(fd), F_GETFL);
        if (mode < 0 || (mode & O_ACCMODE) == O_WRONLY)
            continue;
        void *header = ::mmap(nullptr, kHeaderBytes, PROT_READ, MAP_SHARED, int(fd), 0);
        if (header != MAP_FAILED) {
            m_header = static_cast<const unsigned char *>(header);
            break;
        }
    }
    ::closedir(descriptors);
#else
    Q_UNUSED(path);
#endif
}

FileChangeCounter::~FileChangeCounter()
{
#ifdef Q_OS_LINUX
    if (m_header)
        ::munmap(const_cast<unsigned char *>(m_header), kHeaderBytes);
#endif
}

std::optional<quint32> FileChangeCounter::Value() const
{
    if (!m_header)
        return std::nullopt;
    const volatile unsigned char *h = m_header;
    if (h[18] == 2 || h[19] == 2) // WAL mode
        return std::nullopt;
    return (quint32(h[24]) << 24) | (quint32(h[25]) << 16) | (quint32(h[26]) << 8)
        | quint32(h[27]);
}

CaseIndex::~CaseIndex() = default;

CaseIndex::CaseIndex(QSqlDatabase &db, const QString &path)
    : m_db(db), m_counter(path), m_version(db)
{
    m_version.setForwardOnly(true);
    if (!m_version.prepare(QStringLiteral(
            "SELECT data_version, total_changes() FROM pragma_data_version")))
        FailSql(m_version.lastError(), kWhat);
}

void CaseIndex::readVersion(Stamp &stamp)
{
    if (!m_version.exec() || !m_version.next())
        FailSql(m_version.lastError(), kWhat);
    stamp.DataVersion = m_version.value(0).toLongLong();
    stamp.OwnChanges = m_version.value(1).toLongLong();
    m_version.finish(); // a statement left on its row would hold the read lock
}

CaseIndex::Stamp CaseIndex::currentStamp()
{
    Stamp stamp;
    stamp.Writes = WriteTransaction::Generation();
    stamp.Counter = m_counter.Value();
    if (!stamp.Counter)
        readVersion(stamp);
    return stamp;
}

QList<CaseRecord> CaseIndex::Cases(qint32 oid, bool globalOnly)
{
    if (!m_loaded || currentStamp() != *m_loaded) {
        if (!reload())
            return readOne(oid, globalOnly);
    }
    QList<CaseRecord> cases;
    const auto found = std::lower_bound(m_oids.cbegin(), m_oids.cend(), oid);
    if (found == m_oids.cend() || *found != oid)
        return cases;
    const size_t at = size_t(found - m_oids.cbegin());
    const size_t begin = size_t(m_starts[at]);
    const size_t end = at + 1 < m_starts.size() ? size_t(m_starts[at + 1]) : m_rows.size();
    cases.reserve(qsizetype(end - begin));
    for (size_t i = begin; i < end; ++i)
        if (!globalOnly || m_rows[i].Id > 0)
            cases.append(CaseRecord{m_rows[i].Id, m_names[size_t(m_rows[i].Name)]});
    return cases;
}

std::optional<bool> CaseIndex::Holds(qint32 oid)
{
    if (!m_loaded || currentStamp() != *m_loaded) {
        if (!reload())
            return std::nullopt;
    }
    return std::binary_search(m_objects.cbegin(), m_objects.cend(), oid);
}

bool CaseIndex::reload()
{
    m_loaded.reset();
    ReadTransaction transaction(m_db);
    if (!transaction.Open())
        return false; // a write of this connection is under way and may yet be undone

    // The stamp is taken under the read lock, which keeps every writer out until the
    // cases are read: they are exactly the state that the stamp names.
    Stamp stamp;
    stamp.Writes = WriteTransaction::Generation();
    readVersion(stamp); // takes the lock
    stamp.Counter = m_counter.Value();
    if (stamp.Counter)
        stamp.DataVersion = stamp.OwnChanges = -1;

    std::vector<Row> rows;
    std::vector<QString> names;
    sqlite3 *handle = SqliteStatement::Handle(m_db);
    if (handle) {
        if (!m_native || m_native->Handle != handle)
            m_native = std::make_unique<Native>(handle);
        // Every case by id; the same few names recur for most objects, and are kept once.
        std::vector<std::pair<qint32, qint32>> byId; // id, name
        std::unordered_map<std::string, qint32, BytesHash, std::equal_to<>> byText;
        {
            SqliteStatement &list = m_native->Names;
            SqliteRun run(list);
            while (list.Next()) {
                const qint64 id = list.Integer(0);
                if (id < std::numeric_limits<qint32>::min()
                    || id > std::numeric_limits<qint32>::max())
                    continue; // the schema allows none; such a case cannot be listed
                // Looked up by the bytes, so that a recurring name is not decoded again.
                const QByteArrayView bytes = list.Bytes(1);
                const std::string_view key(bytes.data(), size_t(bytes.size()));
                auto interned = byText.find(key);
                if (interned == byText.end()) {
                    interned = byText.emplace(std::string(key), qint32(names.size())).first;
                    names.push_back(bytes.isNull() ? QString() : QString::fromUtf8(bytes));
                }
                byId.emplace_back(qint32(id), interned->second);
            }
        }
        // The ids are mostly dense (one run of restricted cases below 0, a few global ones
        // above): a table by id then finds each link's case at once.
        std::vector<qint32> table; // name by id - first; -1 for no case
        qint64 first = 0;
        if (!byId.empty()) {
            first = byId.front().first;
            const qint64 span = qint64(byId.back().first) - first + 1;
            if (span <= 4 * qint64(byId.size()) + 64) {
                table.assign(size_t(span), -1);
                for (const auto &[id, name] : byId)
                    table[size_t(id - first)] = name;
            }
        }
        const auto byCase = [](const std::pair<qint32, qint32> &c, qint64 id) {
            return c.first < id;
        };
        SqliteStatement &list = m_native->Links;
        SqliteRun run(list);
        while (list.Next()) {
            const qint64 id = list.Integer(1);
            qint32 name = -1;
            if (!table.empty()) {
                if (id >= first && id - first < qint64(table.size()))
                    name = table[size_t(id - first)];
            } else {
                const auto found = std::lower_bound(byId.cbegin(), byId.cend(), id, byCase);
                if (found != byId.cend() && found->first == id)
                    name = found->second;
            }
            if (name < 0)
                continue; // a link to no case is not listed, as the join leaves it out
            rows.push_back({qint32(list.Integer(0)), qint32(id), name});
        }
    } else {
        // Counted under the same lock, so that the rows are gathered without regrowing.
        rows.reserve(size_t(std::max<qint64>(
            0, SqlStatement(m_db, kCountSql, kWhat).Scalar(0).toLongLong())));
        QHash<QString, qint32> byText;
        SqlStatement list(m_db, kListSql, kWhat);
        list.Exec();
        while (list.Next()) {
            const QString name = list.Text(2);
            auto interned = byText.constFind(name);
            if (interned == byText.constEnd()) {
                interned = byText.insert(name, qint32(names.size()));
                names.push_back(name);
            }
            rows.push_back({qint32(list.Integer(0)), qint32(list.Integer(1)), *interned});
        }
    }
    std::vector<qint32> objects;
    if (handle) {
        SqliteStatement &list = m_native->Objects;
        SqliteRun run(list);
        while (list.Next())
            objects.push_back(qint32(list.Integer(0)));
    } else {
        SqlStatement list(m_db, kObjectsSql, kWhat);
        list.Exec();
        while (list.Next())
            objects.push_back(qint32(list.Integer(0)));
    }
    if (!std::is_sorted(objects.cbegin(), objects.cend()))
        std::sort(objects.begin(), objects.end());

    // Rows come in the order of adding; grouping keeps each object's own order.
    const auto byObject = [](const Row &a, const Row &b) { return a.Oid < b.Oid; };
    if (!std::is_sorted(rows.cbegin(), rows.cend(), byObject))
        std::stable_sort(rows.begin(), rows.end(), byObject);

    std::vector<qint32> oids;
    std::vector<qsizetype> starts;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (oids.empty() || oids.back() != rows[i].Oid) {
            oids.push_back(rows[i].Oid);
            starts.push_back(qsizetype(i));
        }
    }
    m_rows = std::move(rows);
    m_names = std::move(names);
    m_oids = std::move(oids);
    m_starts = std::move(starts);
    m_objects = std::move(objects);
    m_loaded = stamp;
    ++m_reads;
    return true;
}

QList<CaseRecord> CaseIndex::readOne(qint32 oid, bool globalOnly)
{
    SqlStatement list(m_db,
                      QStringLiteral("SELECT c.id, c.name FROM object_case oc "
                                     "JOIN design_case c ON c.id = oc.case_id WHERE oc.oid = ? ")
                          + (globalOnly ? QStringLiteral("AND c.id > 0 ") : QString())
                          + QStringLiteral("ORDER BY oc.seq"),
                      kWhat);
    list.Bind(oid).Exec();
    QList<CaseRecord> cases;
    while (list.Next())
        cases.append({qint32(list.Integer(0)), list.Text(1)});
    return cases;
}

} // namespace Morvit

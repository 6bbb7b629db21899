/*
 * Holds a group of entries, each a kind, a name and some parts made of raw bytes, and converts it
 * to and from CBOR. A group starts empty and is filled by index, or is rebuilt by litGroupe, which
 * passes each element to readEntry and gives null if one is refused. Entries are only ever
 * appended, so an index stays good for the life of the group.
 */
#include "host/project/transfer.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

#include <limits>
#include <map>

namespace host
{

namespace
{

// On the clipboard a group is a CBOR array of [kind, name, {part: bytes}].
class TransferGroup final : public IGroupeTransfert
{
public:
    std::optional<int> ajouteEntree(eGenreEntree kind, TextView name) override
    {
        // The count stops at 65535, so the last index given out is 65534.
        if (m_entries.size() >= std::numeric_limits<std::uint16_t>::max())
            return std::nullopt;
        m_entries.push_back({kind, Text(name)});
        return static_cast<int>(m_entries.size()) - 1;
    }

    void ecritPartie(int entry, ePartieEntree part, std::span<const std::uint8_t> bytes) override
    {
        // An index outside the group is ignored, and writing a part again replaces its former
        // bytes.
        if (has(entry))
            m_entries[entry].parts[part].assign(bytes.begin(), bytes.end());
    }

    std::optional<int> chercheEntree(eGenreEntree kind, int first) const override
    {
        // An index out of range ends the search, so a negative first finds nothing. To walk all
        // entries of a kind, pass the last answer plus one.
        for (int entry = first; has(entry); ++entry)
        {
            if (m_entries[entry].kind == kind)
                return entry;
        }
        return std::nullopt;
    }

    Text nomEntree(int entry) const override { return has(entry) ? m_entries[entry].name : Text(); }

    std::span<const std::uint8_t> partie(int entry, ePartieEntree part) const override
    {
        // An absent entry or part gives an empty span, the same as a part that holds no bytes.
        if (!has(entry) || !m_entries[entry].parts.contains(part))
            return {};
        // A view into the group's own storage: it must not outlive the group, nor a new writing of
        // this part.
        return m_entries[entry].parts.at(part);
    }

    std::vector<std::uint8_t> octets() const override
    {
        QCborArray entries;
        for (const Entry& entry : m_entries)
        {
            QCborMap parts;
            for (const auto& [part, bytes] : entry.parts)
                parts[static_cast<qint64>(part)] = QByteArrayView(bytes.data(), std::ssize(bytes)).toByteArray();
            entries.append(QCborArray{static_cast<qint64>(entry.kind), QString::fromStdU16String(entry.name), parts});
        }
        const QByteArray bytes = entries.toCborValue().toCbor();
        return {bytes.begin(), bytes.end()};
    }

    bool readEntry(const QCborArray& fields)
    {
        // Reading past the end of a QCborArray gives an undefined value, so an array that is too
        // short fails here too. So does an element that was no array, which arrives as an empty
        // one.
        if (!fields[0].isInteger() || !fields[1].isString() || !fields[2].isMap())
            return false;
        const auto entry =
            ajouteEntree(static_cast<eGenreEntree>(fields[0].toInteger()), fields[1].toString().toStdU16String());
        // The same limit on the number of entries holds for a group that is read.
        if (!entry)
            return false;
        const QCborMap parts = fields[2].toMap();
        for (auto part = parts.begin(); part != parts.end(); ++part)
        {
            const QByteArray bytes = part.value().toByteArray();
            m_entries[*entry].parts[static_cast<ePartieEntree>(part.key().toInteger())].assign(bytes.begin(),
                                                                                               bytes.end());
        }
        return true;
    }

private:
    struct Entry
    {
        eGenreEntree kind;
        Text name;
        std::map<ePartieEntree, std::vector<std::uint8_t>> parts = {};
    };

    // The comparison is signed, so that a negative index is not turned into a huge one.
    bool has(int entry) const { return entry >= 0 && entry < std::ssize(m_entries); }

    std::vector<Entry> m_entries;
};

}  // namespace

std::unique_ptr<IGroupeTransfert> TransferService::creeGroupe()
{
    return std::make_unique<TransferGroup>();
}

std::unique_ptr<IGroupeTransfert> TransferService::litGroupe(std::span<const std::uint8_t> bytes)
{
    QCborParserError status;
    const QCborValue entries = QCborValue::fromCbor(bytes.data(), std::ssize(bytes), &status);
    // An empty array is valid and gives an empty group, not null.
    if (status.error != QCborError::NoError || !entries.isArray())
        return nullptr;

    auto group = std::make_unique<TransferGroup>();
    for (const QCborValue entry : entries.toArray())
    {
        // One refused entry refuses the whole group; those already read are discarded with it.
        if (!group->readEntry(entry.toArray()))
            return nullptr;
    }
    return group;
}

}  // namespace host

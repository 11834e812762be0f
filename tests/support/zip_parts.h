// The parts of a zip package (a Word document, an ODT) as libzip reads
// them, each checked whole, for the tests to look into.
#pragma once

#include <QByteArray>
#include <QString>

#include <zip.h>

#include <map>
#include <optional>

namespace pitwell::test_support {

// Every part of a package by its name.
using Parts = std::map<QString, QByteArray>;

// Nothing when the package or any part of it cannot be read.
inline std::optional<Parts> Unzip(const QByteArray& package)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(package.constData(), zip_uint64_t(package.size()), 0, &error);
    zip_t* archive =
        source != nullptr ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    if (archive == nullptr) {
        zip_source_free(source);
        return std::nullopt;
    }
    Parts parts;
    bool whole = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count && whole; ++i) {
        zip_stat_t stat;
        zip_file_t* file = nullptr;
        whole = zip_stat_index(archive, zip_uint64_t(i), 0, &stat) == 0 &&
                (file = zip_fopen_index(archive, zip_uint64_t(i), 0)) != nullptr;
        if (!whole)
            break;
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        whole = zip_fread(file, bytes.data(), stat.size) == zip_int64_t(stat.size) && zip_fclose(file) == 0;
        parts[QString::fromUtf8(stat.name)] = bytes;
    }
    zip_discard(archive);
    if (!whole)
        return std::nullopt;
    return parts;
}

}  // namespace pitwell::test_support

/*
 * Gives tests their file paths, whole-file reads and writes whose failures become exceptions, and
 * a folder that lives as long as its object.
 */
#include "support/common/files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace test
{

std::string sourcePath(std::string_view relative)
{
    return fs::path(TQ_SOURCE_DIR) / relative;
}

std::string programPath(std::string_view name)
{
    // The link leads to the running test's binary, so the result does not depend on the working
    // directory.
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(file), {}};
}

void writeFile(const std::string& path, std::string_view bytes)
{
    std::ofstream file(path, std::ios::binary);
    // The flush pushes the buffered bytes out here, so that a full disk throws instead of failing
    // unseen when the stream closes.
    if (!file.write(bytes.data(), std::ssize(bytes)).flush())
        throw std::runtime_error("cannot write " + path);
}

TempDir::TempDir() : m_path(fs::temp_directory_path() / "tqreq-test-XXXXXX")
{
    // mkdtemp replaces the six X's in place: m_path holds the real folder name only after this
    // call.
    if (!mkdtemp(m_path.data()))
        throw std::runtime_error("cannot create " + m_path);
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // With an error code, a failed removal does not throw out of the destructor.
    fs::remove_all(m_path, ignored);
}

}  // namespace test

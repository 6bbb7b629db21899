#pragma once

// Files for tests. Paths are UTF-8.

#include <string>
#include <string_view>

namespace test
{

// A file of the checkout, such as "examples/boutique.sql".
std::string sourcePath(std::string_view relative);

// A program or library built beside the running test, such as "tqreq".
std::string programPath(std::string_view name);

// Both throw when the file cannot be opened.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, std::string_view bytes);

// A new empty folder, removed with its content when the object goes.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(std::string_view name) const { return m_path + "/" + std::string(name); }

private:
    std::string m_path;
};

}  // namespace test

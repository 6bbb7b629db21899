# Compiler, linker and cache settings common to every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Programs, libraries and the window library lie in one folder and find each other there.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_INSTALL_RPATH $ORIGIN)

# Colour conversions must round alike on every processor, hence no fused multiply-add.
add_compile_options(-fPIC -fno-semantic-interposition -ffp-contract=off -pipe)
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # GCC 12 raises these inside std::string, std::vector and std::optional once it has inlined them.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                        -Wno-stringop-overread -Wno-use-after-free -fpch-preprocess)
else()
    add_compile_options(-Wno-error)
    set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
endif()

# Each segment starts on a page of its own: without it, this linker's version in Debian 12 can place the read-only
# part that follows relocation across a page that nothing maps, and the program then fails to load ("cannot apply
# additional memory protection after relocation"), depending only on the sizes of its sections.
find_program(TQ_MOLD mold)
if(TQ_MOLD)
    add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()

# Paths are hashed relative to the checkout, so that a second checkout reuses the objects of the first.
find_program(TQ_CCACHE ccache)
if(TQ_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${TQ_CCACHE})
endif()

if(TQ_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(TQ_SANITIZE_THREADS)
    add_compile_options(-fsanitize=thread)
    add_link_options(-fsanitize=thread)
endif()
if(TQ_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
elseif(TQ_MODULE_LINK_CHECK)
    string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-z,defs")
endif()

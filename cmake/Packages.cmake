# The installed libraries. ./dev lists the Debian packages that provide them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Protobuf REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(COMMON REQUIRED IMPORTED_TARGET jsoncpp tinyxml2 libcurl minizip zlib icu-uc)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer)
# The window watches for its destruction by another X client, which SDL does not report.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# Only the JNI header is needed: the library runs in whatever virtual machine loads it.
set(VELMORA_JDK /usr/lib/jvm/default-java CACHE PATH "The JDK that provides jni.h")

add_library(common_packages INTERFACE)
target_include_directories(common_packages SYSTEM INTERFACE ${VELMORA_JDK}/include ${VELMORA_JDK}/include/linux)
target_link_libraries(common_packages INTERFACE PkgConfig::COMMON Threads::Threads)

# Shared build settings for every target of our own.

if(VANTIRO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build: every library instrumented for libFuzzer's coverage, under both sanitizers.
if(VANTIRO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VANTIRO_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Hardened programs in every build type, as Debian builds its packages: the panel listens on TCP
# and reads network and serial input. The flags are dpkg-buildflags' hardening set where it is
# there (the rest of its flags, -O2 -g among them, are the build type's business), the same set
# by hand elsewhere; -fcf-protection on x86-64, which Debian 12's dpkg does not give yet.
# _FORTIFY_SOURCE needs optimisation (Debug has none: glibc's warning would fail -Werror) and
# would hide calls from the sanitizers' checks, so those builds go without it.
option(VANTIRO_HARDEN "Build with Debian's hardening flags" ON)
if(VANTIRO_HARDEN AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
    find_program(DPKG_BUILDFLAGS dpkg-buildflags)
    set(harden_compile "")
    set(harden_link "")
    set(fortify "")
    if(DPKG_BUILDFLAGS)
        set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all")
        foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(COMMAND ${DPKG_BUILDFLAGS} --get ${kind} OUTPUT_VARIABLE flags
                            OUTPUT_STRIP_TRAILING_WHITESPACE)
            separate_arguments(flags UNIX_COMMAND "${flags}")
            foreach(flag ${flags})
                if(flag MATCHES "^-D_FORTIFY_SOURCE=")
                    set(fortify ${flag})
                elseif(flag MATCHES "^-f(stack-protector|stack-clash-protection|cf-protection)")
                    list(APPEND harden_compile ${flag})
                elseif(flag MATCHES "^-Wl,-z,")
                    list(APPEND harden_link ${flag})
                endif()
            endforeach()
        endforeach()
        unset(ENV{DEB_BUILD_MAINT_OPTIONS})
    endif()
    if(NOT harden_compile)
        set(harden_compile -fstack-protector-strong)
        set(harden_link -Wl,-z,relro -Wl,-z,now)
        set(fortify -D_FORTIFY_SOURCE=2)
    endif()
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$"
       AND NOT harden_compile MATCHES "-fcf-protection")
        list(APPEND harden_compile -fcf-protection)
    endif()
    add_compile_options(${harden_compile})
    add_link_options(${harden_link})
    if(fortify AND NOT VANTIRO_SANITIZE AND NOT VANTIRO_FUZZ)
        # A compiler that defines its own level (Ubuntu's) would warn of the redefinition.
        add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;${fortify}>")
    endif()
endif()

# Each program and library sees only its own folders and those of the libraries it links: its
# include root in the build tree holds one link per source folder ("text" for src/text,
# "sim/engine" for sim/engine), so an include of a layer it does not depend on fails to build.
function(vantiro_include_root target)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(folders "")
    foreach(source ${sources})
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
        cmake_path(GET source PARENT_PATH folder)
        cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
        list(APPEND folders ${folder})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    foreach(folder ${folders})
        string(REGEX REPLACE "^src/" "" name ${folder})
        cmake_path(GET name PARENT_PATH parent)
        file(MAKE_DIRECTORY ${root}/${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${name} SYMBOLIC)
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_include_directories(${target} PRIVATE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# vantiro_target(<target>): our warnings and include roots. Tests, benchmarks and fuzz targets
# stand above every layer and also reach the tree's own test support ("tests/support/...").
function(vantiro_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    # GCC 12 at -O3 warns of overlapping copies inside std::string's own operator+ and assign
    # (GCC bug 105651, mended in 13): a false alarm that would fail -Werror on correct code.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE "$<$<CONFIG:Release>:-Wno-restrict>")
    endif()
    vantiro_include_root(${target})
    cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR}
               OUTPUT_VARIABLE here)
    if(here MATCHES "^(tests|bench|fuzz)(/|$)")
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    endif()
endfunction()

# vantiro_library(<name> <sources...> [LIBS <libs...>])
function(vantiro_library name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
    vantiro_target(${name})
    if(ARG_LIBS)
        target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    endif()
endfunction()

# vantiro_gtest(<name> <sources...> [LIBS <libs...>]): a GoogleTest executable registered with CTest.
function(vantiro_gtest name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    vantiro_target(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

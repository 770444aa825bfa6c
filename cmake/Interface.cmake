# What a host sees of the library, and the targets check_exports and check_headers that guard it.
set(export_list ${CMAKE_CURRENT_LIST_DIR}/exports.txt)

# Hidden visibility does not cover the standard library's templates; a version script does.
# A DLL exports only what is marked KX_API in any case, and the lock classes once more under MSVC's names.
if(WIN32)
    set(msvc_exports ${PROJECT_SOURCE_DIR}/src/platform/windows/MsvcMutex.def)
    target_sources(kxstack PRIVATE ${msvc_exports})
else()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${export_list})
    file(STRINGS ${export_list} exports REGEX "^[^#]")
    list(JOIN exports "\";\n\"" exports)
    set(version_script ${PROJECT_BINARY_DIR}/kxstack.map)
    file(CONFIGURE OUTPUT ${version_script} CONTENT "{ global: extern \"C++\" {\n\"@exports@\";\n}; local: *; };\n")
    target_link_options(kxstack PRIVATE LINKER:--version-script=${version_script})
    set_target_properties(kxstack PROPERTIES LINK_DEPENDS ${version_script})
endif()

add_custom_target(check_exports
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-exports.sh $<TARGET_FILE:kxstack> ${export_list} ${CMAKE_OBJDUMP}
        ${msvc_exports}
    VERBATIM)

# Each public header must compile by itself, under the strictest flags that a host may use.
file(GLOB cxx_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/kxstack/*.h)
set(c_headers ${cxx_headers})
list(FILTER c_headers EXCLUDE REGEX "/mutex\\.h$")
set(strict -fsyntax-only -pedantic -Wall -Wextra -Wundef -Werror -I${PROJECT_SOURCE_DIR}/include)
add_custom_target(check_headers
    COMMAND ${CMAKE_C_COMPILER} -x c -std=c99 -Wstrict-prototypes ${strict} ${c_headers}
    COMMAND ${CMAKE_CXX_COMPILER} -x c++ -std=c++11 ${strict} ${cxx_headers}
    COMMAND ${CMAKE_CXX_COMPILER} -x c++ -std=c++20 ${strict} ${cxx_headers}
    VERBATIM)

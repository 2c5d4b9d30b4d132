# The compiler settings that all of our code shares, and the functions that define its targets.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_SHARED_MODULE_PREFIX "")

if(LIRO_CHECKED)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

add_library(liro_options INTERFACE)
target_include_directories(liro_options INTERFACE "${PROJECT_SOURCE_DIR}/src")
target_compile_definitions(liro_options INTERFACE UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
target_link_libraries(liro_options INTERFACE ole32 oleaut32 uuid advapi32 user32 version)
if(MINGW)
    # A fused multiply-add would change the last digit of scaled values.
    target_compile_options(liro_options INTERFACE
        "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wpedantic;-Wshadow=local;-Werror;-ffp-contract=off>")
    # A host's machine has none of the compiler's runtime libraries.
    target_link_options(liro_options INTERFACE -static)
    if(LIRO_CHECKED)
        target_compile_options(liro_options INTERFACE
            "$<$<COMPILE_LANGUAGE:CXX>:-fsanitize=undefined,float-cast-overflow;-fsanitize-undefined-trap-on-error>")
    endif()
endif()

# Every C++ source in the current folder and below it.
function(liro_folder_sources out)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "*.cpp")
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# liro_add_library(NAME [USES target...] [SUPPLIED_BY target...] [EXCEPT file...])
#
# Makes the current folder a static library. USES names the libraries whose headers it includes.
# SUPPLIED_BY names later libraries that define functions which this one only declares.
function(liro_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;SUPPLIED_BY;EXCEPT")
    liro_folder_sources(sources)
    list(TRANSFORM arg_EXCEPT PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    list(REMOVE_ITEM sources ${arg_EXCEPT} "")
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE liro_options ${arg_USES})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC liro_options ${arg_USES} INTERFACE ${arg_SUPPLIED_BY})
    if(arg_SUPPLIED_BY)
        set_target_properties(${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 3)
    endif()
endfunction()

# Compiles a resource script into every program and DLL that links the library.
# A linker takes no resources from a static library, so they travel as an object file.
function(liro_add_resources library script)
    add_library(${library}_resources OBJECT ${script})
    target_link_libraries(${library}_resources PRIVATE liro_options)
    target_link_libraries(${library} INTERFACE $<TARGET_OBJECTS:${library}_resources>)
endfunction()

# A compiler cache where one is installed, unless the caller chose a launcher:
# a machine that builds again compiles only what changed. Its depend mode spares
# a second preprocessing of every file on a miss, which a clean machine pays.
find_program(MORVALE_CCACHE ccache)
if(MORVALE_CCACHE)
    foreach(language C CXX)
        if(NOT CMAKE_${language}_COMPILER_LAUNCHER)
            set(CMAKE_${language}_COMPILER_LAUNCHER ${MORVALE_CCACHE})
        endif()
    endforeach()
endif()
foreach(language C CXX)
    set(command "${CMAKE_${language}_COMPILER_LAUNCHER}")
    list(POP_FRONT command program)
    get_filename_component(program "${program}" NAME)
    if(program STREQUAL "ccache")
        list(PREPEND CMAKE_${language}_COMPILER_LAUNCHER
            env CCACHE_DEPEND=1)
    endif()
endforeach()

# A faster linker where one is installed: the default one takes several times
# as long on the sanitized test programs.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld MORVALE_LINKER_LLD)
if(MORVALE_LINKER_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# Every test is a process of its own: a sanitized program that is not position
# independent starts without relocating its millions of sanitizer data pointers.
if(MORVALE_SANITIZE)
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

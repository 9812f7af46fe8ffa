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

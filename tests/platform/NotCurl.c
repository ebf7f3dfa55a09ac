/* A library under libcurl's file name with none of its functions: the network layer's load of
   libcurl meets it where a system's libcurl is missing or unusable (CurlLibraryTest.cpp). */
int almanac_not_curl = 1;

# cmake -DOUTPUT=file -DPARTS="a;b;..." -P join.cmake: writes the parts one after another.
file(WRITE "${OUTPUT}.part" "")
foreach(part IN LISTS PARTS)
  file(READ "${part}" text)
  file(APPEND "${OUTPUT}.part" "${text}\n")
endforeach()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")

import './styles.css';
import { start } from './frame/boot';

void start();
